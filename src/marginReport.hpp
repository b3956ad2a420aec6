#pragma once
// The report: the margin of hotel "hotel0000002" on day index 5, scaled to thousandths, written
// as one line on standard error. With the built-in table the line is "+5.005000e-003".

#include "util/marginMap/marginMap.hpp"

// Reads through margins.HotelMargins. A list too short to hold day 5 is a fatal error: a report
// naming the index and the list's length, and exit status 2.
void reportMargin(const marginMap::M& margins) noexcept;
