#include "marginReport.hpp"

#include <cstddef>
#include <string_view>

#include "numberText.hpp"
#include "output/stderrOutput.hpp"

void reportMargin(const marginMap::M& margins) noexcept {
  constexpr std::string_view hotel = "hotel0000002";
  constexpr std::size_t day = 5;
  constexpr marginMap::Margin scale = 1000.0F;

  const marginMap::Margin margin = margins.HotelMargins[hotel].at(day);
  // The quotient is rounded to float before it is widened: dividing in double would give
  // 0.005005000114440918, another number.
  const marginMap::Margin quotient = margin / scale;
  writeStderr(numberText(static_cast<double>(quotient)).view(), "\n");
}
