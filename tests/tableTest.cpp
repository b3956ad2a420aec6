/*
 * Checks the table's inserts and lookups: absent keys give null, present ones their list, a key
 * over 16 bytes is refused, and entries survive growth. Each test builds its own Table, so none
 * depends on another. Lists are told apart by the size and value handed to listOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists.hpp"
#include "util/marginMap/table.hpp"

namespace {

using marginMap::Table;

TEST(Table, EmptyTableFindsNothing) {
  const Table table;
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.find("hotel0000001"), nullptr);
  // The empty string is a valid key, inserted in the next test, so an empty table must not mistake
  // an unused slot for it.
  EXPECT_EQ(table.find(""), nullptr);
}

TEST(Table, FindsWhatWasInsertedAndNothingElse) {
  Table table;
  table.insert("a", listOf(1, 1.0F));
  table.insert("", listOf(2, 2.0F));
  table.insert("sixteen-bytes-16", listOf(3, 3.0F));
  ASSERT_NE(table.find("a"), nullptr);
  EXPECT_EQ(table.find("a")->size(), 1U);
  ASSERT_NE(table.find(""), nullptr);
  EXPECT_EQ(table.find("")->size(), 2U);
  ASSERT_NE(table.find("sixteen-bytes-16"), nullptr);
  EXPECT_EQ(table.find("sixteen-bytes-16")->size(), 3U);
  EXPECT_EQ(table.find("b"), nullptr);
  EXPECT_EQ(table.find("A"), nullptr);
  // Two bytes, an a and a null: this must not match the key a, so length counts as well as
  // content.
  EXPECT_EQ(table.find(std::string("a\0", 2)), nullptr);
  EXPECT_EQ(table.find("sixteen-bytes-16+"), nullptr);
  EXPECT_EQ(table.find(std::string(100000, 'a')), nullptr);
}

TEST(Table, InsertingAKeyAgainKeepsItsList) {
  Table table;
  const marginMap::DailyMargins* const first = table.insert("hotel0000001", listOf(3, 1.0F));
  const marginMap::DailyMargins* const again = table.insert("hotel0000001", listOf(5, 2.0F));
  EXPECT_EQ(first, again);
  EXPECT_EQ(table.size(), 1U);
  EXPECT_EQ(table.find("hotel0000001")->size(), 3U);
}

TEST(Table, KeysLongerThanASlotHoldsAreRefused) {
  Table table;
  EXPECT_EQ(table.insert("seventeen-bytes-7", listOf(1, 1.0F)), nullptr);
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.find("seventeen-bytes-7"), nullptr);
  // The first 16 bytes of the refused key: finding them would mean it had been cut short and
  // stored.
  EXPECT_EQ(table.find("seventeen-bytes-"), nullptr);
}

// Enough keys to grow the table many times over; every key keeps its own list through each growth.
TEST(Table, KeepsEveryEntryThroughGrowth) {
  Table table;
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; ++i) {
    keys.push_back(std::string("k").append(std::to_string(i)));
    table.insert(keys.back(), listOf(static_cast<std::size_t>(i % 7), static_cast<float>(i)));
  }
  EXPECT_EQ(table.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const marginMap::DailyMargins* const found = table.find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    // Key k7 has an empty list, so found must be non-null with size 0; k8 has one value, 8.0.
    ASSERT_EQ(found->size(), i % 7) << keys[i];
    for (std::size_t d = 0; d < found->size(); ++d) {
      ASSERT_EQ((*found)[d], static_cast<float>(i)) << keys[i];
    }
  }
  EXPECT_EQ(table.find("k2000"), nullptr);
  EXPECT_EQ(table.find("k-1"), nullptr);
}

}  // namespace
