/*
 * Checks the list type that holds a run of float margins: how it is built, moved, grown and read.
 * Most tests start from the same four values and compare entries exactly, since floats are only
 * stored and never computed with. Reads past the end come last, in death tests, because they end
 * the process.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "reports.hpp"
#include "util/marginMap/dailyMargins.hpp"

namespace {

using marginMap::DailyMargins;

constexpr std::array<float, 4> someMargins{0.5F, -1.0F, 2.25F, 1e-3F};

// The size is asserted first, so a short list ends the helper before the loop reads past its end.
void expectHolds(const DailyMargins& list, const std::array<float, 4>& margins) {
  ASSERT_EQ(list.size(), margins.size());
  for (std::size_t d = 0; d < margins.size(); ++d) {
    EXPECT_EQ(list[d], margins[d]) << "day " << d;
  }
}

TEST(MarginMapDailyMargins, ConstructionSetsLengthAndCapacity) {
  const DailyMargins none;
  EXPECT_EQ(none.size(), 0U);
  EXPECT_EQ(none.capacity(), 0U);

  const DailyMargins copied(someMargins.data(), someMargins.size());
  EXPECT_EQ(copied.capacity(), 4U);
  expectHolds(copied, someMargins);
  EXPECT_NE(copied.data(), someMargins.data());
}

TEST(MarginMapDailyMargins, MovesLeaveTheSourceEmpty) {
  DailyMargins source(someMargins.data(), someMargins.size());
  const float* const storage = source.data();
  DailyMargins moved(std::move(source));
  EXPECT_EQ(moved.data(), storage);
  // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is defined
  EXPECT_EQ(source.size(), 0U);
  EXPECT_EQ(source.capacity(), 0U);
  EXPECT_EQ(source.data(), nullptr);

  // The target already holds one entry, so this covers assignment over existing storage, not just
  // into an empty list.
  DailyMargins target(someMargins.data(), 1);
  target = std::move(moved);
  EXPECT_EQ(target.data(), storage);
  expectHolds(target, someMargins);
  EXPECT_EQ(moved.size(), 0U);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.capacity(), 0U);
}

TEST(MarginMapDailyMargins, GrowsByDoubling) {
  DailyMargins list;
  for (int i = 0; i < 100; ++i) {
    list.push_back(static_cast<float>(i));
    EXPECT_GE(list.capacity(), list.size());
  }
  EXPECT_EQ(list.size(), 100U);
  // Doubling reaches 64, the 65th push takes it to 128, and the remaining pushes fit.
  EXPECT_EQ(list.capacity(), 128U);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ASSERT_EQ(list[i], static_cast<float>(i));
  }
}

TEST(MarginMapDailyMarginsDeathTest, CheckedReadPastTheEndIsFatal) {
  const DailyMargins list(someMargins.data(), someMargins.size());
  EXPECT_EQ(list.at(3), 1e-3F);
  // Index 4 equals the length, the first one out of range.
  EXPECT_EXIT((void)list.at(4), ::testing::ExitedWithCode(2), only(outOfRangeReport(4, 4)));
  EXPECT_EXIT((void)DailyMargins().at(0), ::testing::ExitedWithCode(2),
              only(outOfRangeReport(0, 0)));
}

TEST(MarginMapDailyMarginsDeathTest, UncheckedReadPastTheEndAssertsInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build (NDEBUG)";
#else
  const DailyMargins list(someMargins.data(), someMargins.size());
  // The pattern is the assertion's own text, so renaming either operand there breaks this test.
  EXPECT_DEATH((void)list[4], "day < size_");
#endif
}

}  // namespace
