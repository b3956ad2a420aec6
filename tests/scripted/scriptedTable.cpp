// The test build's change to the built table, made before main as GETMARGIN_HOTEL2 says
// (scripts.hpp), so that the program meets a list it must refuse. This file includes the table's
// header, so the table is built before the code below runs.

#include <algorithm>

#include "scripts.hpp"
#include "util/marginMap/marginMap.hpp"

namespace {

marginMap::Table otherHotelsOnly;

bool changeTable() {
  using marginMap::Margins;
  const Scripts& script = scripts();
  switch (script.hotel2) {
    case Scripts::Hotel2::asBuilt:
      return false;
    case Scripts::Hotel2::none:
      Margins.HotelMargins = {};
      break;
    case Scripts::Hotel2::missing: {
      const marginMap::DailyMargins& hotel1 = Margins.HotelMargins["hotel0000001"];
      otherHotelsOnly.insert("hotel0000001", {hotel1.data(), hotel1.size()});
      Margins.HotelMargins = {&otherHotelsOnly};
      break;
    }
    case Scripts::Hotel2::firstDays: {
      const marginMap::DailyMargins& full = Margins.HotelMargins["hotel0000002"];
      const std::size_t days = std::min(script.hotel2Days, full.size());
      *Margins.HotelMargins.table->find("hotel0000002") = {full.data(), days};
      break;
    }
  }
  return true;
}

const bool changed = changeTable();

}  // namespace
