// Fatal errors: the report, exit status 2, and nothing else, not even the process's exit
// handlers. Each case registers one that would write, so that its text after the report shows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "fatal.hpp"

namespace {

void exitHandler() {
  constexpr char text[] = "exit handler ran\n";
  if (::write(STDERR_FILENO, text, sizeof text - 1) < 0) {
    std::abort();  // a death that the test's exit status check refuses too
  }
}

constexpr std::size_t most = std::numeric_limits<std::size_t>::max();

TEST(FatalDeathTest, ReportsAndExitsTwoWithoutExitHandlers) {
  struct Case {
    std::function<void()> fail;
    std::string report;
  };
  const std::string range = "getMargin: fatal: day index ";
  const std::string length = " is out of range for a list of length ";
  const Case cases[] = {
      // clang-format off
      {[] { fatalOutOfMemory(); },              "getMargin: fatal: out of memory"},
      {[] { fatalOutOfRange(5, 0); },           range + "5" + length + "0"},
      {[] { fatalOutOfRange(5, 5); },           range + "5" + length + "5"},
      {[] { fatalOutOfRange(0, most); },        range + "0" + length + "18446744073709551615"},
      {[] { fatalOutOfRange(most, most); },     range + "18446744073709551615" + length + "18446744073709551615"},
      {[] { fatalOutOfRange(most, most - 1); }, range + "18446744073709551615" + length + "18446744073709551614"},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          std::atexit(exitHandler);
          c.fail();
        },
        ::testing::ExitedWithCode(2), "^" + c.report + "\n$");
  }
}

}  // namespace
