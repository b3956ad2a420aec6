#include "util/marginMap/marginMap.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <string_view>

namespace marginMap {

// Both are constant-initialized, so they hold their values before any initializer runs and no
// later initializer can overwrite what Init stores in them.
constinit HM HotelMargins{};
constinit M Margins{1620770400, DaysInTable, {}};

namespace {

constexpr std::size_t hotelCount = 10;
constexpr std::size_t keySize = 12;
static_assert(keySize <= Table::maxKeySize);

// "hotel" and the hotel number in seven digits, zero-padded. Kept as characters, not pointers, so
// that the keys need no relocation at start-up.
constexpr std::array<std::array<char, keySize>, hotelCount> hotelKeys = [] {
  constexpr std::string_view prefix = "hotel";
  std::array<std::array<char, keySize>, hotelCount> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::array<char, keySize>& key = keys[k];
    prefix.copy(key.data(), prefix.size());
    std::size_t number = k + 1;
    for (std::size_t at = keySize; at-- > prefix.size(); number /= 10) {
      key[at] = static_cast<char>('0' + number % 10);
    }
  }
  return keys;
}();
static_assert(std::string_view(hotelKeys.front().data(), keySize) == "hotel0000001");
static_assert(std::string_view(hotelKeys.back().data(), keySize) == "hotel0000010");

// Entry d is the float nearest to d * 1.001. The product is formed in double and rounded to float
// once; forming it in float would round twice and miss 201 of the 365 entries.
constexpr std::array<Margin, DaysInTable> dailyMargins = [] {
  std::array<Margin, DaysInTable> margins{};
  for (std::size_t d = 0; d < margins.size(); ++d) {
    margins[d] = static_cast<Margin>(static_cast<double>(d) * 1.001);
  }
  return margins;
}();
static_assert(std::bit_cast<std::uint32_t>(dailyMargins[0]) == 0x00000000);
static_assert(std::bit_cast<std::uint32_t>(dailyMargins[1]) == 0x3F8020C5);
static_assert(std::bit_cast<std::uint32_t>(dailyMargins[5]) == 0x40A028F6);
static_assert(std::bit_cast<std::uint32_t>(dailyMargins[364]) == 0x43B62E98);

constinit const DailyMargins noMargins;

// The table lives for the whole process and is never destroyed, so it sits in raw static storage
// rather than in an object whose destructor would run at exit.
alignas(Table) std::byte tableStorage[sizeof(Table)];

int initCount = 0;  // zero before any initializer runs

}  // namespace

Init::Init() noexcept {
  if (initCount++ != 0) {
    return;
  }
  auto* const table = ::new (static_cast<void*>(tableStorage)) Table;
  for (const std::array<char, keySize>& key : hotelKeys) {
    table->insert({key.data(), key.size()}, {dailyMargins.data(), dailyMargins.size()});
  }
  HotelMargins.table = table;
  Margins.HotelMargins = HotelMargins;
}

const DailyMargins& HM::operator[](std::string_view hotel) const noexcept {
  if (table == nullptr) {
    return noMargins;
  }
  const DailyMargins* const margins = table->find(hotel);
  return margins != nullptr ? *margins : noMargins;
}

}  // namespace marginMap
