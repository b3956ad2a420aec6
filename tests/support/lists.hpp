#pragma once
// Lists for tests, with any length and content.

#include <cstddef>
#include <vector>

#include "util/marginMap/dailyMargins.hpp"

// count copies of value; the capacity is count.
inline marginMap::DailyMargins listOf(std::size_t count, float value) {
  const std::vector<float> margins(count, value);
  return {margins.data(), margins.size()};
}
