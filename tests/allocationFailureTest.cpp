// Every allocation the program makes may fail. The test build fails the allocation the
// environment names; each such run must stop with the out-of-memory report and exit status 2,
// writing nothing else, and a run past the last allocation must give the line.

#include <gtest/gtest.h>

#include <string>

#include "reports.hpp"
#include "runProgram.hpp"

namespace {

// The table's slot array and the ten hotels' lists.
constexpr std::size_t tableAllocations = 11;

// Fails allocation n for n = 1, 2, ... until a run completes, checking every run.
TEST(AllocationFailure, EachAllocationFailingIsFatal) {
  std::size_t failed = 0;
  for (std::size_t n = 1; n <= tableAllocations + 1; ++n) {
    ProgramOptions options;
    options.env = {"GETMARGIN_FAIL_AT=" + std::to_string(n)};
    const ProgramRun run = runProgram(GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_EQ(run.out, "") << "allocation " << n;
    if (run.exitedWith(0)) {
      EXPECT_EQ(run.err, reportLine) << "allocation " << n;
      break;
    }
    EXPECT_TRUE(run.exitedWith(2)) << "allocation " << n << ": " << run.describe();
    EXPECT_EQ(run.err, outOfMemoryReport) << "allocation " << n;
    failed = n;
  }
  EXPECT_EQ(failed, tableAllocations) << "allocations made before the line";
}

}  // namespace
