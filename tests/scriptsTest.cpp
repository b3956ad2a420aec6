// The test build refuses a script it does not understand, so that a typo in a test fails it
// instead of quietly testing something else.

#include <gtest/gtest.h>

#include <string>

#include "output/stderrOutput.hpp"
#include "runProgram.hpp"
#include "scripts.hpp"

namespace {

// Each case starts the scripted program afresh with a single variable set, so the refusal can come
// from that setting alone.
TEST(Scripts, TheTestBuildRefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::string setting;
    std::string report;  // after "getMarginScripted: "
  };
  // The write, wait and pause cases cover a misspelt word, a bad word after good ones, a star
  // before the last word, a zero count, and words that belong to another script. The rest cover
  // counts that are zero, empty or followed by a space, and an unknown variable name, which is
  // reported under "the environment".
  const Case cases[] = {
      // clang-format off
      {"GETMARGIN_WRITES=eintR",        "GETMARGIN_WRITES: not understood: \"eintR\""},
      {"GETMARGIN_WRITES=3 refuse x",   "GETMARGIN_WRITES: not understood: \"x\""},
      {"GETMARGIN_WRITES=eintr* 3",     "GETMARGIN_WRITES: not understood: \"eintr*\""},
      {"GETMARGIN_WRITES=-1",           "GETMARGIN_WRITES: not understood: \"-1\""},
      {"GETMARGIN_WRITES=0",            "GETMARGIN_WRITES: not understood: \"0\""},
      {"GETMARGIN_WAITS=room rooms",    "GETMARGIN_WAITS: not understood: \"rooms\""},
      {"GETMARGIN_WAITS=eagain",        "GETMARGIN_WAITS: not understood: \"eagain\""},
      {"GETMARGIN_WAITS=cannot* room",  "GETMARGIN_WAITS: not understood: \"cannot*\""},
      {"GETMARGIN_PAUSES=short nones",  "GETMARGIN_PAUSES: not understood: \"nones\""},
      {"GETMARGIN_PAUSES=0",            "GETMARGIN_PAUSES: not understood: \"0\""},
      {"GETMARGIN_PAUSES=room",         "GETMARGIN_PAUSES: not understood: \"room\""},
      {"GETMARGIN_FAIL_AT=x",           "GETMARGIN_FAIL_AT: not understood: \"x\""},
      {"GETMARGIN_FAIL_AT=0",           "GETMARGIN_FAIL_AT: not understood: \"0\""},
      {"GETMARGIN_FAIL_AT=",            "GETMARGIN_FAIL_AT: not understood: \"\""},
      {"GETMARGIN_HOTEL2=nonee",        "GETMARGIN_HOTEL2: not understood: \"nonee\""},
      {"GETMARGIN_HOTEL2=5 ",           "GETMARGIN_HOTEL2: not understood: \"5 \""},
      {"GETMARGIN_WRITE=3",             "the environment: not understood: \"GETMARGIN_WRITE\""},
      // clang-format on
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    options.env = {c.setting};
    const ProgramRun run = runProgram(GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(scriptRefusedStatus)) << c.setting << ": " << run.describe();
    // Comparing the whole of standard error also shows that the program stopped before writing its
    // usual line.
    EXPECT_EQ(run.err, "getMarginScripted: " + c.report + "\n") << c.setting;
    EXPECT_EQ(run.out, "") << c.setting;
  }
}

// A pause of another length than its script's word ends the run, naming both.
TEST(Scripts, APauseOfAnotherLengthEndsTheRun) {
  ProgramOptions options;
  const std::string asked = std::to_string(firstPause);
  // One more than firstPause, so the script's length differs from the one asked for whatever that
  // constant is.
  const std::string word = std::to_string(firstPause + 1);
  // The three scripts lead to the pause in turn: the write finds the stream full, the wait reports
  // that it can't tell when there is room, and the program falls back on pausing. stderrPause then
  // compares the length it was asked for with the word.
  options.env = {"GETMARGIN_WRITES=eagain", "GETMARGIN_WAITS=cannot", "GETMARGIN_PAUSES=" + word};
  const ProgramRun run = runProgram(GETMARGIN_SCRIPTED_PROGRAM, options);
  EXPECT_TRUE(run.exitedWith(scriptRefusedStatus)) << run.describe();
  // The length asked for comes first and the script's word second; swapping them would still name
  // both but fail here.
  EXPECT_EQ(run.err, "getMarginScripted: GETMARGIN_PAUSES: asked for a pause of " + asked +
                         " ms where the script says \"" + word + "\"\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
