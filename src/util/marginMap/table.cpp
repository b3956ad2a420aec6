#include "util/marginMap/table.hpp"

#include <cassert>
#include <utility>

#include "output/fatal.hpp"

namespace marginMap {

namespace {

constexpr std::size_t firstSlotCount = 16;

}  // namespace

// 64-bit FNV-1a: cheap for short keys. Its low bits depend only on the low bits of each byte, and
// the digits that tell the hotel keys apart differ in their low four.
std::uint64_t keyHash(std::string_view key) noexcept {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : key) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  }
  return hash;
}

// The slot holding the key, or the empty slot where it would go. There is always an empty slot.
std::size_t Table::slotFor(std::string_view key) const noexcept {
  const std::size_t mask = slotCount_ - 1;
  // A probe that comes back to the key's home slot went round the whole table. The home slot
  // also starts the probe, so a build without assertions still reads it.
  const std::size_t home = static_cast<std::size_t>(keyHash(key)) & mask;
  std::size_t at = home;
  while (slots_[at].used && slots_[at].key() != key) {
    at = (at + 1) & mask;
    assert(at != home && "a probe went round the whole table: no slot is empty");
  }
  return at;
}

void Table::grow() {
  const std::size_t count = slotCount_ == 0 ? firstSlotCount : 2 * slotCount_;
  const std::unique_ptr<Slot[]> previous = std::exchange(slots_, std::make_unique<Slot[]>(count));
  const std::size_t previousCount = std::exchange(slotCount_, count);
  for (std::size_t i = 0; i < previousCount; ++i) {
    if (previous[i].used) {
      slots_[slotFor(previous[i].key())] = std::move(previous[i]);
    }
  }
}

DailyMargins& Table::insert(std::string_view key, DailyMargins margins) {
  if (key.size() > maxKeySize) {
    fatalKeyTooLong(key.size(), maxKeySize);
  }
  if (4 * (size_ + 1) > 3 * slotCount_) {
    grow();
  }
  Slot& slot = slots_[slotFor(key)];
  if (!slot.used) {
    key.copy(slot.keyChars.data(), key.size());
    slot.keySize = key.size();
    slot.margins = std::move(margins);
    slot.used = true;
    ++size_;
  }
  return slot.margins;
}

DailyMargins* Table::find(std::string_view key) noexcept {
  return const_cast<DailyMargins*>(std::as_const(*this).find(key));
}

const DailyMargins* Table::find(std::string_view key) const noexcept {
  if (size_ == 0) {
    return nullptr;
  }
  const Slot& slot = slots_[slotFor(key)];
  return slot.used ? &slot.margins : nullptr;
}

}  // namespace marginMap
