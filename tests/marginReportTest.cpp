#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "bits.hpp"
#include "capturedStderr.hpp"
#include "lists.hpp"
#include "marginReport.hpp"
#include "numberText.hpp"
#include "reports.hpp"

namespace {

using marginMap::DailyMargins;
using marginMap::HM;
using marginMap::M;
using marginMap::Table;

// What the report writes on standard error.
std::string reportOf(const M& margins) {
  CapturedStderr captured;
  reportMargin(margins);
  return captured.text();
}

M frameOf(Table& table) { return {1620770400, 365, HM{&table}}; }

TEST(MarginReport, BuiltInTable) { EXPECT_EQ(reportOf(marginMap::Margins), reportLine); }

// Entry d holds 1000 * d, so the line shows which entry was read and that it was scaled by 1000.
TEST(MarginReport, ReadsDayFiveOfHotelTwoScaledByAThousand) {
  DailyMargins daily;
  for (std::size_t d = 0; d < 365; ++d) {
    daily.push_back(1000.0F * static_cast<float>(d));
  }
  Table table;
  table.insert("hotel0000001", listOf(365, 7.0F));
  table.insert("hotel0000002", std::move(daily));
  EXPECT_EQ(reportOf(frameOf(table)), "+5.000000e+000\n");
}

// For this margin the float quotient and the double quotient have different texts.
TEST(MarginReport, QuotientIsRoundedToFloatBeforeWidening) {
  const float margin = floatFromBits(0x40A00016);
  ASSERT_EQ(numberText(static_cast<double>(margin) / 1000.0).view(), "+5.000010e-003");
  Table table;
  table.insert("hotel0000002", listOf(6, margin));
  EXPECT_EQ(reportOf(frameOf(table)), "+5.000011e-003\n");
}

// A float division, not a multiplication by the float nearest to a thousandth: for this margin
// the two quotients have different texts.
TEST(MarginReport, QuotientIsAFloatDivisionByAThousand) {
  const float margin = floatFromBits(0x40A00001);
  ASSERT_EQ(numberText(static_cast<double>(margin * (1.0F / 1000.0F))).view(), "+5.000001e-003");
  Table table;
  table.insert("hotel0000002", listOf(6, margin));
  EXPECT_EQ(reportOf(frameOf(table)), "+5.000000e-003\n");
}

// Too short a list stops the program: a report naming index 5 and the length, exit status 2,
// and no value line.
TEST(MarginReportDeathTest, TooShortAListIsFatal) {
  struct Case {
    const char* name;
    const char* hotel;  // the one hotel in the table; null for no table at all
    std::size_t entries;
    std::size_t length;  // the length the report names
  };
  const Case cases[] = {
      // clang-format off
      {"no table",      nullptr,        0,   0},
      {"hotel missing", "hotel0000001", 365, 0},
      {"empty list",    "hotel0000002", 0,   0},
      {"five entries",  "hotel0000002", 5,   5},
      // clang-format on
  };
  for (const Case& c : cases) {
    Table table;
    M margins{1620770400, 365, HM{}};
    if (c.hotel != nullptr) {
      table.insert(c.hotel, listOf(c.entries, 1.0F));
      margins = frameOf(table);
    }
    EXPECT_EXIT(reportMargin(margins), ::testing::ExitedWithCode(2),
                only(outOfRangeReport(5, c.length)))
        << c.name;
  }
}

}  // namespace
