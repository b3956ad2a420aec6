#pragma once
// The report: the margin of hotel "hotel0000002" on day index 5, scaled to thousandths, written
// as one line on standard error. With the built-in table the line is "+5.005000e-003".

#include "util/marginMap/marginMap.hpp"

// Reads through margins.HotelMargins, with the list's checked read.
void reportMargin(const marginMap::M& margins) noexcept;
