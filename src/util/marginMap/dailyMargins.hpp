#pragma once
// One hotel's daily margins: a growable list of floats with a length and a capacity, owning its
// storage. Entry d is day index d. Lists are moved, never copied, so no two hotels can come to
// share one.

#include <cassert>
#include <cstddef>
#include <memory>

namespace marginMap {

// Margins are single precision, in the table and in arithmetic on them.
using Margin = float;

class DailyMargins {
 public:
  constexpr DailyMargins() noexcept = default;
  // count entries copied from first; the capacity is count.
  DailyMargins(const Margin* first, std::size_t count);

  // A moved-from list is empty, with no storage: its length never outlives its entries.
  DailyMargins(DailyMargins&& other) noexcept;
  DailyMargins& operator=(DailyMargins&& other) noexcept;

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  [[nodiscard]] const Margin* data() const noexcept { return data_.get(); }

  // Unchecked: day must be below size().
  Margin& operator[](std::size_t day) noexcept {
    assert(day < size_);
    return data_[day];
  }
  const Margin& operator[](std::size_t day) const noexcept {
    assert(day < size_);
    return data_[day];
  }

  // Checked: a day at or past size() is a fatal error, whose report names the day and the length.
  // This is the program's bounds check: a list too short for the day asked stops the program with
  // exit status 2, and nothing is read.
  [[nodiscard]] Margin at(std::size_t day) const noexcept;

  // Appends, doubling the capacity when the list is full.
  void push_back(Margin margin);

 private:
  std::unique_ptr<Margin[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace marginMap
