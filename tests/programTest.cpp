// The program as a user runs it: a real process, its output compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runProgram.hpp"

namespace {

TEST(Program, WritesTheLineOnStandardErrorAndExitsZero) {
  const std::vector<std::vector<std::string>> argLists{
      {},
      {"hotel0000001"},
      {"--help"},
      {"-x", "", "many words here", "5"},
  };
  for (const std::vector<std::string>& args : argLists) {
    ProgramOptions options;
    options.args = args;
    const ProgramRun run = runProgram(programPath(), options);
    EXPECT_TRUE(run.exitedWith(0)) << run.describe();
    EXPECT_EQ(run.err, "+5.005000e-003\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
