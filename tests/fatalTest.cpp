// Fatal errors: the report, exit status 2, and nothing else, not even the process's exit
// handlers. Each case registers one that would write, so that its text after the report shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "output/fatal.hpp"
#include "reports.hpp"

namespace {

// Standard error of the C library is unbuffered: the text goes out at once.
void exitHandler() {
  if (std::fputs("exit handler ran\n", stderr) < 0) {
    std::abort();  // a death that the test's exit status check refuses too
  }
}

constexpr std::size_t most = std::numeric_limits<std::size_t>::max();

// The largest size and the one below it as the reports must write them, for the width of this
// target's size_t: the longest numbers a report holds.
struct SizeTexts {
  std::string_view most;
  std::string_view belowMost;
};
static_assert(sizeof(std::size_t) == 8 || sizeof(std::size_t) == 4);
constexpr SizeTexts sizeTexts = sizeof(std::size_t) == 8
                                    ? SizeTexts{"18446744073709551615", "18446744073709551614"}
                                    : SizeTexts{"4294967295", "4294967294"};

TEST(FatalDeathTest, ReportsAndExitsTwoWithoutExitHandlers) {
  struct Case {
    std::function<void()> fail;
    std::string report;
  };
  const std::string tooLong = "getMargin: fatal: a key of ";
  const Case cases[] = {
      // clang-format off
      {[] { fatalOutOfMemory(); },              std::string(outOfMemoryReport)},
      {[] { fatalOutOfRange(5, 0); },           outOfRangeReport(5, 0)},
      {[] { fatalOutOfRange(5, 5); },           outOfRangeReport(5, 5)},
      {[] { fatalOutOfRange(0, most); },        outOfRangeReport(0, most)},
      {[] { fatalOutOfRange(most, most); },     outOfRangeReport(most, most)},
      {[] { fatalOutOfRange(most, most - 1); }, outOfRangeReport(most, most - 1)},
      {[] { fatalKeyTooLong(17, 16); },         tooLong + "17 bytes is longer than the 16 a table holds\n"},
      {[] { fatalKeyTooLong(most, most - 1); }, tooLong + std::string(sizeTexts.most) + " bytes is longer than the " + std::string(sizeTexts.belowMost) + " a table holds\n"},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          std::atexit(exitHandler);
          c.fail();
        },
        ::testing::ExitedWithCode(2), only(c.report));
  }
}

}  // namespace
