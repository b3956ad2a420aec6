/*
 * Checks how a list of margins sets its length, capacity and storage through construction,
 * assignment, moves and growth, and how a checked read past the end stops the process. Where
 * ownership matters, the tests compare storage addresses as well as values, since equal values
 * alone can't tell a shared or moved buffer from a fresh one.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "util/marginMap/dailyMargins.hpp"

namespace {

using marginMap::DailyMargins;

// The values are compared exactly, which holds even for 1e-3F, a value binary can't represent,
// because both sides are the same rounded float.
constexpr std::array<float, 4> someMargins{0.5F, -1.0F, 2.25F, 1e-3F};

TEST(DailyMargins, ConstructionSetsLengthAndCapacity) {
  const DailyMargins none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.capacity(), 0U);

  const DailyMargins copied(someMargins.data(), someMargins.size());
  EXPECT_EQ(copied.size(), 4U);
  EXPECT_EQ(copied.capacity(), 4U);
  EXPECT_TRUE(std::equal(copied.begin(), copied.end(), someMargins.begin(), someMargins.end()));

  const DailyMargins filled(3, 7.5F);
  EXPECT_EQ(filled.size(), 3U);
  EXPECT_EQ(filled.capacity(), 3U);
  for (const float m : filled) {
    EXPECT_EQ(m, 7.5F);
  }
}

TEST(DailyMargins, CopiesHaveTheirOwnStorage) {
  DailyMargins original(someMargins.data(), someMargins.size());
  DailyMargins copy(original);
  // Writing through one list and reading the other exposes shared storage, which equal contents
  // would hide.
  copy[0] = 99.0F;
  EXPECT_EQ(original[0], 0.5F);
  EXPECT_NE(copy.data(), original.data());

  DailyMargins assigned(2, 0.0F);
  assigned = original;
  assigned[1] = 99.0F;
  EXPECT_EQ(original[1], -1.0F);
  EXPECT_EQ(assigned.size(), 4U);
}

// Assigning a list that fits keeps the storage: a list in the table stays where readers saw it.
TEST(DailyMargins, CopyAssignmentReusesStorageThatFits) {
  DailyMargins target(5, 1.0F);
  const float* const storage = target.data();
  const DailyMargins shorter(3, 2.0F);
  target = shorter;
  EXPECT_EQ(target.data(), storage);
  EXPECT_EQ(target.size(), 3U);
  EXPECT_EQ(target.capacity(), 5U);
  EXPECT_EQ(target[2], 2.0F);

  const DailyMargins longer(6, 3.0F);
  target = longer;  // does not fit: new storage
  EXPECT_EQ(target.size(), 6U);
  EXPECT_EQ(target.capacity(), 6U);
  EXPECT_EQ(target[5], 3.0F);
}

TEST(DailyMargins, MovesLeaveTheSourceEmpty) {
  DailyMargins source(someMargins.data(), someMargins.size());
  // Taken before the move, because afterwards the source no longer holds this address.
  const float* const storage = source.data();
  DailyMargins moved(std::move(source));
  EXPECT_EQ(moved.data(), storage);
  EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
  EXPECT_EQ(source.capacity(), 0U);

  // Starts with an entry of its own, so the move assignment has storage to replace.
  DailyMargins target(1, 0.0F);
  target = std::move(moved);
  EXPECT_EQ(target.data(), storage);
  EXPECT_EQ(target.size(), 4U);
}

TEST(DailyMargins, GrowsByDoubling) {
  DailyMargins list;
  for (int i = 0; i < 100; ++i) {
    list.push_back(static_cast<float>(i));
    EXPECT_GE(list.capacity(), list.size());
  }
  EXPECT_EQ(list.size(), 100U);
  // Doubling lands on 128 only from a power-of-two first capacity: 64 is full at the 65th append,
  // and 128 then holds all 100.
  EXPECT_EQ(list.capacity(), 128U);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ASSERT_EQ(list[i], static_cast<float>(i));
  }
}

TEST(DailyMarginsDeathTest, CheckedReadPastTheEndIsFatal) {
  const DailyMargins list(someMargins.data(), someMargins.size());
  // Index 3 is the last valid one and 4 equals the length, so the two reads pin the bound from
  // both sides. The fatal read runs in a child process, so the test itself carries on.
  EXPECT_EQ(list.at(3), 1e-3F);
  EXPECT_EXIT((void)list.at(4), ::testing::ExitedWithCode(2),
              "^getMargin: fatal: day index 4 is out of range for a list of length 4\n$");
  EXPECT_EXIT((void)DailyMargins().at(0), ::testing::ExitedWithCode(2), "index 0 .* length 0\n$");
}

}  // namespace
