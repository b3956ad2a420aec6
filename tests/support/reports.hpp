#pragma once
// What the program writes, as the tests expect it.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view reportLine = "+5.005000e-003\n";
inline constexpr std::string_view outOfMemoryReport = "getMargin: fatal: out of memory\n";

inline std::string outOfRangeReport(std::size_t index, std::size_t length) {
  return "getMargin: fatal: day index " + std::to_string(index) +
         " is out of range for a list of length " + std::to_string(length) + "\n";
}

// A report as a death test's pattern: the whole of standard error, and nothing else. The reports
// hold no character that a pattern treats specially.
inline std::string only(std::string_view report) {
  std::string pattern = "^";
  pattern.append(report).append("$");
  return pattern;
}
