#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deadline.hpp"
#include "lists.hpp"
#include "util/marginMap/table.hpp"

namespace {

using marginMap::DailyMargins;

// Every table test runs under a deadline: a table with no empty slot left probes forever.
class MarginMapTable : public ::testing::Test {
 protected:
  Deadline deadline;
};

TEST_F(MarginMapTable, EmptyTableFindsNothing) {
  const marginMap::Table table;
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.find("hotel0000001"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
}

TEST_F(MarginMapTable, FindsWhatWasInsertedAndNothingElse) {
  marginMap::Table table;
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
  EXPECT_EQ(table.find(std::string("a\0", 2)), nullptr);
  EXPECT_EQ(table.find("sixteen-bytes-16+"), nullptr);
  EXPECT_EQ(table.find(std::string(100000, 'a')), nullptr);
}

TEST_F(MarginMapTable, InsertingAKeyAgainKeepsItsList) {
  marginMap::Table table;
  const DailyMargins& first = table.insert("hotel0000001", listOf(3, 1.0F));
  const DailyMargins& again = table.insert("hotel0000001", listOf(5, 2.0F));
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(table.size(), 1U);
  EXPECT_EQ(table.find("hotel0000001")->size(), 3U);
}

TEST(MarginMapTableDeathTest, KeysLongerThanASlotHoldsAreFatal) {
  marginMap::Table table;
  EXPECT_EXIT(table.insert("seventeen-bytes-7", listOf(1, 1.0F)), ::testing::ExitedWithCode(2),
              "^getMargin: fatal: a key of 17 bytes is longer than the 16 a table holds\n$");
  EXPECT_EQ(table.size(), 0U);
}

// Enough keys to grow the table many times over; every key keeps its own list through each growth.
TEST_F(MarginMapTable, KeepsEveryEntryThroughGrowth) {
  marginMap::Table table;
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; ++i) {
    keys.push_back(std::string("k").append(std::to_string(i)));
    table.insert(keys.back(), listOf(static_cast<std::size_t>(i % 7), static_cast<float>(i)));
  }
  EXPECT_EQ(table.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const DailyMargins* const found = table.find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    ASSERT_EQ(found->size(), i % 7) << keys[i];
    for (std::size_t d = 0; d < found->size(); ++d) {
      ASSERT_EQ((*found)[d], static_cast<float>(i)) << keys[i];
    }
  }
  EXPECT_EQ(table.find("k2000"), nullptr);
  EXPECT_EQ(table.find("k-1"), nullptr);
}

// Keys whose hashes agree in their low ten bits share their home slot in every table of up to
// 1024 slots: each must be found past the others, and so must the empty slot that ends the chain.
TEST_F(MarginMapTable, ProbesPastAChainOfKeysThatShareAHomeSlot) {
  std::vector<std::string> chain;
  for (int i = 0; chain.size() < 41; ++i) {
    std::string key = std::string("c").append(std::to_string(i));
    if ((marginMap::keyHash(key) & 1023) == 0) {
      chain.push_back(std::move(key));
    }
  }
  const std::string absent = chain.back();
  chain.pop_back();

  marginMap::Table table;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    table.insert(chain[i], listOf(i, 1.0F));
  }
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const DailyMargins* const found = table.find(chain[i]);
    ASSERT_NE(found, nullptr) << chain[i];
    EXPECT_EQ(found->size(), i) << chain[i];
  }
  EXPECT_EQ(table.find(absent), nullptr);
}

// A lookup of an absent key must end at every fill, most of all at the fullest the table gets
// before it grows: a table that filled every slot would probe forever.
TEST_F(MarginMapTable, AbsentKeysAreNotFoundAtEveryFill) {
  marginMap::Table table;
  for (int n = 0; n < 200; ++n) {
    table.insert(std::string("k").append(std::to_string(n)), listOf(1, 1.0F));
    deadline.at("absent keys among " + std::to_string(n + 1));
    for (int absent = 200; absent < 264; ++absent) {
      ASSERT_EQ(table.find(std::string("k").append(std::to_string(absent))), nullptr)
          << "absent key " << absent << " among " << n + 1;
    }
  }
}

}  // namespace
