#pragma once
// The hash table behind the margin table: text keys, compared byte for byte, to daily margins.
//
// Open addressing with linear probing over a power-of-two number of slots, doubled before the
// table is more than three quarters full, so a probe always meets an empty slot. Keys are held in
// the slot itself, so the table allocates only its slot array; the lists allocate their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "util/marginMap/dailyMargins.hpp"

namespace marginMap {

// The hash of a key. A key's home slot is the hash's low bits.
[[nodiscard]] std::uint64_t keyHash(std::string_view key) noexcept;

class Table {
 public:
  // Every hotel key is 12 bytes. A slot keeps the key's characters between its 8-byte size and
  // its 8-byte-aligned list, so room for 16 takes no more space than room for 12.
  static constexpr std::size_t maxKeySize = 16;

  Table() = default;
  // Neither copied nor moved: the table is built where it lives.
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Adds a key with its list and returns the list stored under the key; a key already present
  // keeps the list it has. The key must be at most maxKeySize bytes: a longer one is a fatal
  // error, never a key quietly left out.
  DailyMargins& insert(std::string_view key, DailyMargins margins);

  // The list stored under the key, or null when there is none. Any text may be looked up.
  [[nodiscard]] DailyMargins* find(std::string_view key) noexcept;
  [[nodiscard]] const DailyMargins* find(std::string_view key) const noexcept;

  [[nodiscard]] std::size_t size() const noexcept { return size_; }

 private:
  struct Slot {
    [[nodiscard]] std::string_view key() const noexcept { return {keyChars.data(), keySize}; }

    bool used = false;
    std::size_t keySize = 0;
    std::array<char, maxKeySize> keyChars{};
    DailyMargins margins;
  };

  [[nodiscard]] std::size_t slotFor(std::string_view key) const noexcept;
  void grow();

  std::unique_ptr<Slot[]> slots_;
  std::size_t slotCount_ = 0;  // zero or a power of two
  std::size_t size_ = 0;
};

}  // namespace marginMap
