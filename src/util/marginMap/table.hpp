#pragma once
// The hash table behind the margin table: text keys, compared byte for byte, to daily margins.
//
// Open addressing with linear probing over a power-of-two number of slots, doubled before the
// table is more than three quarters full. Keys of up to 16 bytes are held in the slot itself, so
// a table of short keys allocates only its slot array and the lists.
//
// It throws nothing: storage comes from the program's allocation functions, for which running
// out of memory is fatal.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "util/marginMap/dailyMargins.hpp"

namespace marginMap {

class Table {
 public:
  Table() noexcept = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;
  ~Table() = default;

  // Adds a key with its list. A key already present keeps the list it has. Returns the list
  // stored under the key.
  DailyMargins& insert(std::string_view key, DailyMargins margins);

  // The list stored under the key, or null when there is none.
  [[nodiscard]] DailyMargins* find(std::string_view key) noexcept;
  [[nodiscard]] const DailyMargins* find(std::string_view key) const noexcept;

  [[nodiscard]] std::size_t size() const noexcept { return size_; }

 private:
  struct Slot {
    static constexpr std::size_t inlineKeySize = 16;

    [[nodiscard]] std::string_view key() const noexcept;
    void setKey(std::string_view text);

    bool used = false;
    std::size_t keySize = 0;
    std::array<char, inlineKeySize> shortKey{};
    std::unique_ptr<char[]> longKey;
    DailyMargins margins;
  };

  [[nodiscard]] std::size_t slotFor(std::string_view key) const noexcept;
  void grow();

  std::unique_ptr<Slot[]> slots_;
  std::size_t slotCount_ = 0;  // zero or a power of two
  std::size_t size_ = 0;
};

}  // namespace marginMap
