#pragma once
// The program's data: the daily margins of ten hotels, "hotel0000001" to "hotel0000010",
// 365 days each, and the record that frames them with a base date and a day count.
//
// The table is built once at start-up, before main and before the dynamic initializer of any
// file that includes this header runs (see Init below), and it is only read afterwards.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marginMap {

// Margins are single precision, in the table and in arithmetic on them.
using Margin = float;

// One hotel's margins; entry d is day index d.
using DailyMargins = std::vector<Margin>;

// Hashes any text as its bytes, so that lookups by std::string_view build no std::string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

using Table = std::unordered_map<std::string, DailyMargins, KeyHash, std::equal_to<>>;

// A margin table, by reference: a copy refers to the same table, a default one to none.
struct HM {
  Table* table = nullptr;

  // Looks a hotel up by its key, compared byte for byte. An absent key, or a handle that refers
  // to no table, gives an empty list; the lookup never inserts and never fails.
  [[nodiscard]] const DailyMargins& operator[](std::string_view hotel) const noexcept;
};

// The table in its calendar frame. BaseDate and NumberOfDays are constant data.
struct M {
  std::int64_t BaseDate;  // seconds since 1970-01-01 00:00:00 UTC
  std::int32_t NumberOfDays;
  HM HotelMargins;
};

inline constexpr std::int32_t DaysInTable = 365;

extern HM HotelMargins;
extern M Margins;

// Builds the table the first time one is constructed. Every file that includes this header gets
// its own Init ahead of its own namespace-scope objects, so whichever file the linker puts first
// builds the table before anything in it can read the table.
struct Init {
  Init() noexcept;
};
static const Init init;

}  // namespace marginMap
