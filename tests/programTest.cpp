// The program as a user runs it: a real process, its output compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "reports.hpp"
#include "runProgram.hpp"
#include "scripts.hpp"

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
    EXPECT_EQ(run.err, reportLine);
    EXPECT_EQ(run.out, "");
  }
}

// What only the whole program shows, in the test build: how main reaches the table, and that the
// build's swap-ins change nothing until a variable is set. (The checked read itself is tested in
// the process, in ReportDeathTest.)
TEST(Program, ReadsTheTableThroughTheRecord) {
  struct Case {
    const char* hotel2;  // how the test build changes the table; null: it doesn't
    int status;
    std::string err;
  };
  const Case cases[] = {
      // clang-format off
      // Nothing set: the test build is the program.
      {nullptr,   0, std::string(reportLine)},
      // The record refers to no table, while the module-level HotelMargins still does: main
      // must read the record's.
      {"none",    2, outOfRangeReport(5, 0)},
      // The record refers to another table, without the hotel: the lookup is the record's too.
      {"missing", 2, outOfRangeReport(5, 0)},
      // The record's list of hotel0000002 cut to its first days: day 5 needs six of them.
      {"5",       2, outOfRangeReport(5, 5)},
      {"6",       0, std::string(reportLine)},
      // clang-format on
  };
  for (const Case& c : cases) {
    const std::string name = c.hotel2 == nullptr ? "nothing set" : c.hotel2;
    ProgramOptions options;
    if (c.hotel2 != nullptr) {
      options.env = {std::string("GETMARGIN_HOTEL2=") + c.hotel2};
    }
    const ProgramRun run = runProgram(GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(c.status)) << name << ": " << run.describe();
    EXPECT_EQ(run.err, c.err) << name;
    EXPECT_EQ(run.out, "") << name;
  }
}

}  // namespace
