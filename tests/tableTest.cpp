#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/marginMap/table.hpp"

namespace {

using marginMap::DailyMargins;
using marginMap::Table;

TEST(Table, EmptyTableFindsNothing) {
  const Table table;
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.find("hotel0000001"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
}

TEST(Table, FindsWhatWasInsertedAndNothingElse) {
  Table table;
  table.insert("a", DailyMargins(1, 1.0F));
  table.insert("", DailyMargins(2, 2.0F));
  ASSERT_NE(table.find("a"), nullptr);
  EXPECT_EQ(table.find("a")->size(), 1U);
  ASSERT_NE(table.find(""), nullptr);
  EXPECT_EQ(table.find("")->size(), 2U);
  EXPECT_EQ(table.find("b"), nullptr);
  EXPECT_EQ(table.find("A"), nullptr);
  EXPECT_EQ(table.find(std::string("a\0", 2)), nullptr);
}

TEST(Table, InsertingAKeyAgainKeepsItsList) {
  Table table;
  DailyMargins& first = table.insert("hotel0000001", DailyMargins(3, 1.0F));
  DailyMargins& again = table.insert("hotel0000001", DailyMargins(5, 2.0F));
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(table.size(), 1U);
  EXPECT_EQ(table.find("hotel0000001")->size(), 3U);
}

// Enough keys to grow the table many times over, some longer than a slot holds inline; every
// key keeps its own list through each growth.
TEST(Table, KeepsEveryEntryThroughGrowth) {
  Table table;
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; ++i) {
    keys.push_back((i % 3 == 0 ? "a-key-longer-than-sixteen-bytes-" : "k") + std::to_string(i));
    table.insert(keys.back(), DailyMargins(static_cast<std::size_t>(i % 7), static_cast<float>(i)));
  }
  EXPECT_EQ(table.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const DailyMargins* const found = table.find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    ASSERT_EQ(found->size(), i % 7) << keys[i];
    for (const float m : *found) {
      ASSERT_EQ(m, static_cast<float>(i)) << keys[i];
    }
  }
  EXPECT_EQ(table.find("k1"), table.find("k1"));
  EXPECT_EQ(table.find("k3"), nullptr);  // that number has only the long form
}

}  // namespace
