#include "util/marginMap/marginMap.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <new>

#include "fatal.hpp"

namespace marginMap {

// Both are constant-initialized, so they hold their values before any initializer runs and no
// later initializer can overwrite what Init stores in them.
constinit HM HotelMargins{};
constinit M Margins{1620770400, DaysInTable, {}};

namespace {

constexpr std::array<std::string_view, 10> hotels{
    "hotel0000001", "hotel0000002", "hotel0000003", "hotel0000004", "hotel0000005",
    "hotel0000006", "hotel0000007", "hotel0000008", "hotel0000009", "hotel0000010",
};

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

const DailyMargins noMargins;

// The table lives for the whole process and is never destroyed, so it sits in raw static storage
// rather than in an object whose destructor would run at exit.
alignas(Table) std::byte tableStorage[sizeof(Table)];

int initCount = 0;  // zero before any initializer runs

void build() {
  auto* const table = ::new (static_cast<void*>(tableStorage)) Table;
  for (const std::string_view hotel : hotels) {
    table->try_emplace(std::string(hotel), dailyMargins.begin(), dailyMargins.end());
  }
  HotelMargins.table = table;
  Margins.HotelMargins = HotelMargins;
}

}  // namespace

Init::Init() noexcept {
  if (initCount++ != 0) {
    return;
  }
  try {
    build();
  } catch (const std::bad_alloc&) {
    fatalOutOfMemory();
  }
}

const DailyMargins& HM::operator[](std::string_view hotel) const noexcept {
  if (table == nullptr) {
    return noMargins;
  }
  const auto found = table->find(hotel);
  return found == table->end() ? noMargins : found->second;
}

}  // namespace marginMap
