// The margin table's own file comes from a static library linked after this one, so the dynamic
// initializers below run before that file's. They must find the table built all the same.

#include <gtest/gtest.h>

#include <cstddef>

#include "util/marginMap/marginMap.hpp"

namespace {

const marginMap::DailyMargins& seenAtStartup = marginMap::Margins.HotelMargins["hotel0000002"];
const std::size_t lengthAtStartup = seenAtStartup.size();
const float* const storageAtStartup = seenAtStartup.data();

TEST(StartupOrder, TableIsBuiltBeforeOtherFilesInitialize) { EXPECT_EQ(lengthAtStartup, 365U); }

// Built exactly once: a second build would have replaced the lists seen above.
TEST(StartupOrder, TableIsBuiltOnce) {
  const marginMap::DailyMargins& now = marginMap::Margins.HotelMargins["hotel0000002"];
  EXPECT_EQ(&now, &seenAtStartup);
  EXPECT_EQ(now.data(), storageAtStartup);
}

}  // namespace
