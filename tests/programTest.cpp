// The program as a user runs it: a real process, its output compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
    const ProgramRun run = runProgram(GETMARGIN_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(0)) << run.describe();
    EXPECT_EQ(run.err, "+5.005000e-003\n");
    EXPECT_EQ(run.out, "");
  }
}

// A test build shortens or removes "hotel0000002" before main runs. A list of six days or more
// still gives the line; a shorter one is fatal, and only the report is written.
TEST(Program, TooShortAListIsFatal) {
  struct Case {
    const char* hotel2;  // how the test build changes the table
    int status;
    std::string_view err;
  };
  const Case cases[] = {
      // clang-format off
      {"none",    2, "getMargin: fatal: day index 5 is out of range for a list of length 0\n"},
      {"missing", 2, "getMargin: fatal: day index 5 is out of range for a list of length 0\n"},
      {"0",       2, "getMargin: fatal: day index 5 is out of range for a list of length 0\n"},
      {"5",       2, "getMargin: fatal: day index 5 is out of range for a list of length 5\n"},
      {"6",       0, "+5.005000e-003\n"},
      {"365",     0, "+5.005000e-003\n"},
      // clang-format on
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    options.env = {std::string("GETMARGIN_HOTEL2=") + c.hotel2};
    const ProgramRun run = runProgram(GETMARGIN_SHORT_LIST_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(c.status)) << c.hotel2 << ": " << run.describe();
    EXPECT_EQ(run.err, c.err) << c.hotel2;
    EXPECT_EQ(run.out, "") << c.hotel2;
  }
}

}  // namespace
