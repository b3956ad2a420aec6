#pragma once
// The program's data: the daily margins of ten hotels, "hotel0000001" to "hotel0000010",
// 365 days each, and the record that frames them with a base date and a day count.
//
// The table is built once at start-up (Init, below) and only read afterwards.
//
// HM, M, BaseDate, NumberOfDays, HotelMargins and Margins are the module's published names, read
// directly by other modules: they keep their names and their form.

#include <cstdint>
#include <string_view>

#include "util/marginMap/table.hpp"

namespace marginMap {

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
