// Test builds only: changes the built table before main runs, as the environment says, so that
// the program meets the list it must refuse:
//   GETMARGIN_HOTEL2=none     the record refers to no table
//   GETMARGIN_HOTEL2=missing  the record's table has no "hotel0000002"
//   GETMARGIN_HOTEL2=N        "hotel0000002" keeps only its first N days
// This file includes the table's header, so the table is built before the code below runs.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "util/marginMap/marginMap.hpp"

namespace {

marginMap::Table otherHotelsOnly;

bool changeTable() {
  using marginMap::Margins;
  const char* const how = std::getenv("GETMARGIN_HOTEL2");
  if (how == nullptr) {
    return false;
  }
  if (std::strcmp(how, "none") == 0) {
    Margins.HotelMargins = {};
  } else if (std::strcmp(how, "missing") == 0) {
    const marginMap::DailyMargins& hotel1 = Margins.HotelMargins["hotel0000001"];
    otherHotelsOnly.insert("hotel0000001", marginMap::DailyMargins(hotel1.data(), hotel1.size()));
    Margins.HotelMargins = {&otherHotelsOnly};
  } else {
    const marginMap::DailyMargins& full = Margins.HotelMargins["hotel0000002"];
    const std::size_t days = std::min<std::size_t>(std::strtoull(how, nullptr, 10), full.size());
    *Margins.HotelMargins.table->find("hotel0000002") = marginMap::DailyMargins(full.data(), days);
  }
  return true;
}

const bool changed = changeTable();

}  // namespace
