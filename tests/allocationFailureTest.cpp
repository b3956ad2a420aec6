// Every allocation the program makes may fail. A test build fails the allocation the environment
// names; each such run must stop with the out-of-memory report and exit status 2, writing nothing
// else, and a run past the last allocation must give the line.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>

#include "runProgram.hpp"

namespace {

constexpr std::string_view line = "+5.005000e-003\n";
constexpr std::string_view outOfMemory = "getMargin: fatal: out of memory\n";
constexpr std::size_t sweepLimit = 1000;  // far more allocations than the program makes

// Fails allocation n for n = 1, 2, ... until a run completes, checking every run.
TEST(AllocationFailure, EachAllocationFailingIsFatal) {
  std::size_t swept = 0;
  for (std::size_t n = 1; n < sweepLimit; ++n) {
    ProgramOptions options;
    options.env = {"GETMARGIN_FAIL_AT=" + std::to_string(n)};
    const ProgramRun run = runProgram(GETMARGIN_FAILING_MEMORY_PROGRAM, options);
    EXPECT_EQ(run.out, "") << "allocation " << n;
    if (run.exitedWith(0)) {
      EXPECT_EQ(run.err, line) << "allocation " << n;
      break;
    }
    EXPECT_TRUE(run.exitedWith(2)) << "allocation " << n << ": " << run.describe();
    EXPECT_EQ(run.err, outOfMemory) << "allocation " << n;
    swept = n;
  }
  std::cout << "[ swept    ] " << swept << " allocations\n";
  EXPECT_GT(swept, 0U) << "no allocation failed, so nothing was tested";
  EXPECT_LT(swept + 1, sweepLimit) << "no run completed";
}

}  // namespace
