#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bits.hpp"
#include "util/marginMap/marginMap.hpp"

namespace {

using marginMap::DailyMargins;
using marginMap::HotelMargins;
using marginMap::Margins;

std::vector<std::string> theTenHotels() {
  std::vector<std::string> keys;
  for (int n = 1; n <= 10; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "hotel%07d", n);
    keys.emplace_back(key);
  }
  return keys;
}

// A test here may change entries of the shared table's "hotel0000002": they are put back when
// it ends.
class MarginMap : public ::testing::Test {
 protected:
  static DailyMargins& writable(const marginMap::HM& table, std::string_view hotel) {
    return *table.table->find(hotel);
  }

  void TearDown() override {
    DailyMargins& daily = writable(HotelMargins, "hotel0000002");
    for (std::size_t d = 0; d < saved.size(); ++d) {
      daily[d] = saved[d];
    }
  }

  const std::vector<float> saved{HotelMargins["hotel0000002"].data(),
                                 HotelMargins["hotel0000002"].data() + 365};
  static constexpr float changed = -42.5F;
};

TEST_F(MarginMap, FrameHoldsItsConstantFields) {
  EXPECT_EQ(Margins.BaseDate, 1620770400);
  EXPECT_EQ(Margins.NumberOfDays, 365);
}

// Ten hotels, each with a list of NumberOfDays entries and as much capacity.
TEST_F(MarginMap, KeysTheTenHotelsEachWithAYearOfDays) {
  ASSERT_NE(HotelMargins.table, nullptr);
  EXPECT_EQ(HotelMargins.table->size(), 10U);
  for (const std::string& key : theTenHotels()) {
    const DailyMargins& daily = HotelMargins[key];
    EXPECT_EQ(daily.size(), static_cast<std::size_t>(Margins.NumberOfDays)) << key;
    EXPECT_EQ(daily.capacity(), 365U) << key;
  }
}

TEST_F(MarginMap, KeysNearMissesAreAbsentAndNotInserted) {
  // clang-format off
  const std::vector<std::string> nearMisses{
      "hotel0000000", "hotel0000011", "hotel0000020", "hotel1000001",  // other numbers
      "Hotel0000001", "HOTEL0000001",                                  // other case
      "hotel000001", "hotel", "",                                      // shorter
      "hotel00000001", "hotel0000001 ", " hotel0000001",               // longer
      std::string("hotel0000001\0", 13),                               // longer by a NUL
  };
  // clang-format on
  for (const std::string& key : nearMisses) {
    EXPECT_EQ(HotelMargins[key].size(), 0U) << '"' << key << '"';
    EXPECT_EQ(Margins.HotelMargins[key].size(), 0U) << '"' << key << '"';
  }
  EXPECT_EQ(HotelMargins.table->size(), 10U);
}

TEST_F(MarginMap, KeysNoTableGivesEmptyLists) {
  const marginMap::HM none;
  EXPECT_EQ(none["hotel0000002"].size(), 0U);
  const marginMap::M frameOnly{1620770400, 365, {}};
  EXPECT_EQ(frameOnly.HotelMargins["hotel0000002"].size(), 0U);
}

// The distance from a float f to d * 1001 / 1000, scaled by 1000. Both terms are exact in double
// (f has 24 significant bits, 1000 needs 10), and so is their difference.
double scaledDistance(float f, std::size_t d) {
  return std::abs(static_cast<double>(f) * 1000.0 - static_cast<double>(d * 1001));
}

// Every entry is the float nearest to d * 1.001, recomputed here exactly from that rule.
TEST_F(MarginMap, ListsEveryEntryFollowsTheValueRule) {
  for (const std::string& key : theTenHotels()) {
    const DailyMargins& daily = HotelMargins[key];
    ASSERT_EQ(daily.size(), 365U);
    for (std::size_t d = 0; d < daily.size(); ++d) {
      const float f = daily[d];
      const float below = std::nextafter(f, -INFINITY);
      const float above = std::nextafter(f, INFINITY);
      EXPECT_LT(scaledDistance(f, d), scaledDistance(below, d)) << key << " day " << d;
      EXPECT_LT(scaledDistance(f, d), scaledDistance(above, d)) << key << " day " << d;
    }
  }
}

TEST_F(MarginMap, AChangedEntryLeavesOtherHotelsTheirOwnLists) {
  writable(HotelMargins, "hotel0000002")[5] = changed;
  for (const std::string& key : theTenHotels()) {
    if (key != "hotel0000002") {
      EXPECT_EQ(bitsOf(HotelMargins[key][5]), 0x40A028F6U) << key;
      EXPECT_NE(HotelMargins[key].data(), HotelMargins["hotel0000002"].data()) << key;
    }
  }
}

TEST_F(MarginMap, AChangedEntryIsSeenThroughTheFrame) {
  EXPECT_EQ(Margins.HotelMargins.table, HotelMargins.table);
  writable(HotelMargins, "hotel0000002")[5] = changed;
  EXPECT_EQ(Margins.HotelMargins["hotel0000002"][5], changed);
  writable(Margins.HotelMargins, "hotel0000002")[6] = changed;
  EXPECT_EQ(HotelMargins["hotel0000002"][6], changed);
}

}  // namespace
