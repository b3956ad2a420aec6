// Every allocation the program makes may fail. A test build fails the allocations the
// environment names; each such run must stop with the out-of-memory report and exit status 2,
// writing nothing else, and a run past the last allocation must give the line.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>

#include "runProgram.hpp"

namespace {

constexpr std::string_view line = "+5.005000e-003\n";
constexpr std::string_view outOfMemory = "getMargin: fatal: out of memory\n";
constexpr std::size_t sweepLimit = 1000;  // far more allocations than the program makes

// Runs with allocation n failing as mode says, for n = 1, 2, ... until a run completes, checking
// every run. Returns how many allocations were swept.
std::size_t sweep(const std::string& mode) {
  for (std::size_t n = 1; n < sweepLimit; ++n) {
    ProgramOptions options;
    options.env = {mode + "=" + std::to_string(n)};
    const ProgramRun run = runProgram(GETMARGIN_FAILING_MEMORY_PROGRAM, options);
    EXPECT_EQ(run.out, "") << mode << "=" << n;
    if (run.exitedWith(0)) {
      EXPECT_EQ(run.err, line) << mode << "=" << n;
      return n - 1;
    }
    EXPECT_TRUE(run.exitedWith(2)) << mode << "=" << n << ": " << run.describe();
    EXPECT_EQ(run.err, outOfMemory) << mode << "=" << n;
  }
  ADD_FAILURE() << "no run completed within " << sweepLimit << " allocations";
  return 0;
}

void reportSweep(const char* mode, std::size_t swept) {
  std::cout << "[ swept    ] " << swept << " allocations, " << mode << '\n';
  ::testing::Test::RecordProperty("allocationsSwept", static_cast<int>(swept));
  EXPECT_GT(swept, 0U) << "no allocation failed, so nothing was tested";
}

TEST(AllocationFailure, MemoryStaysExhaustedFromEachAllocationOn) {
  reportSweep("each failing with all after it", sweep("GETMARGIN_FAIL_FROM"));
}

TEST(AllocationFailure, EachAllocationFailsOnce) {
  reportSweep("each failing alone", sweep("GETMARGIN_FAIL_ONLY"));
}

}  // namespace
