#pragma once
// One hotel's daily margins: a growable list of floats with a length and a capacity, owning its
// storage. Entry d is day index d.
//
// It throws nothing: storage comes from the program's allocation functions, for which running
// out of memory is fatal.

#include <cstddef>

namespace marginMap {

// Margins are single precision, in the table and in arithmetic on them.
using Margin = float;

class DailyMargins {
 public:
  constexpr DailyMargins() noexcept = default;
  // count entries copied from first; the capacity is count.
  DailyMargins(const Margin* first, std::size_t count);
  // count copies of value; the capacity is count.
  DailyMargins(std::size_t count, Margin value);

  DailyMargins(const DailyMargins& other) : DailyMargins(other.data_, other.size_) {}
  DailyMargins(DailyMargins&& other) noexcept;
  // Copies into the storage it has when that is large enough.
  DailyMargins& operator=(const DailyMargins& other);
  DailyMargins& operator=(DailyMargins&& other) noexcept;
  ~DailyMargins() { delete[] data_; }

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

  [[nodiscard]] Margin* data() noexcept { return data_; }
  [[nodiscard]] const Margin* data() const noexcept { return data_; }
  [[nodiscard]] Margin* begin() noexcept { return data_; }
  [[nodiscard]] Margin* end() noexcept { return data_ + size_; }
  [[nodiscard]] const Margin* begin() const noexcept { return data_; }
  [[nodiscard]] const Margin* end() const noexcept { return data_ + size_; }

  // Unchecked: day must be below size().
  Margin& operator[](std::size_t day) noexcept { return data_[day]; }
  const Margin& operator[](std::size_t day) const noexcept { return data_[day]; }

  // Checked: a day at or past size() is a fatal error naming the day and the length.
  [[nodiscard]] Margin at(std::size_t day) const noexcept;

  // Appends, doubling the capacity when the list is full.
  void push_back(Margin margin);

 private:
  void reallocate(std::size_t capacity);

  Margin* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace marginMap
