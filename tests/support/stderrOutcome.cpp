#include "stderrOutcome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "output/stderrOutput.hpp"

namespace {

using std::chrono::milliseconds;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// From the drain to the line: the longest pause, and the time it takes a loaded machine to wake
// the program and the reader.
constexpr milliseconds lineAfterDrain{longestPause + 300};

}  // namespace

std::chrono::microseconds plainRunTime() { return runProgram(GETMARGIN_PROGRAM).cpuTime; }

void expectOutcome(const char* name, const StderrOutcome& expected, const ProgramRun& run,
                   const std::string& file, std::chrono::microseconds plainRun) {
  EXPECT_TRUE(run.exitedWith(0)) << name << ": " << run.describe();
  EXPECT_EQ(run.out, "") << name;
  std::string pipeGot = run.err;
  std::erase(pipeGot, filler);
  EXPECT_EQ(pipeGot, expected.sink == Sink::pipe ? expected.gets : "") << name;
  EXPECT_EQ(contents(file), expected.sink == Sink::file ? expected.gets : "") << name;
  if (expected.readDelay == milliseconds(0)) {
    return;
  }
  // It waited without spinning, without waking more often than pauses of the longest length
  // would, or than the drain did, and took the line soon after the drain.
  EXPECT_LT(run.cpuTime - plainRun, expected.readDelay / 4) << name;
  if (run.wakeUps && expected.wait == Wait::pauses) {
    EXPECT_LT(*run.wakeUps, 2 * (expected.readDelay / milliseconds(longestPause)) + 20) << name;
  }
  if (run.wakeUps && expected.wait == Wait::drain) {
    EXPECT_LE(*run.wakeUps, wakeUpsForOneDrain) << name;
  }
  if (expected.sink == Sink::pipe && !expected.gets.empty()) {
    EXPECT_LT(run.lastErrAt - expected.readDelay, lineAfterDrain)
        << name << ": the line came " << (run.lastErrAt - expected.readDelay).count()
        << " ms after the reader began to drain";
  }
}
