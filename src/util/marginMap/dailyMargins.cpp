#include "util/marginMap/dailyMargins.hpp"

#include <algorithm>
#include <utility>

#include "fatal.hpp"

namespace marginMap {

DailyMargins::DailyMargins(const Margin* first, std::size_t count)
    : data_(count == 0 ? nullptr : new Margin[count]), size_(count), capacity_(count) {
  std::copy_n(first, count, data_);
}

DailyMargins::DailyMargins(std::size_t count, Margin value)
    : data_(count == 0 ? nullptr : new Margin[count]), size_(count), capacity_(count) {
  std::fill_n(data_, count, value);
}

DailyMargins::DailyMargins(DailyMargins&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

DailyMargins& DailyMargins::operator=(const DailyMargins& other) {
  if (this != &other) {
    if (capacity_ < other.size_) {
      *this = DailyMargins(other);
    } else {
      std::copy_n(other.data_, other.size_, data_);
      size_ = other.size_;
    }
  }
  return *this;
}

DailyMargins& DailyMargins::operator=(DailyMargins&& other) noexcept {
  if (this != &other) {
    delete[] data_;
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

Margin DailyMargins::at(std::size_t day) const noexcept {
  if (day >= size_) {
    fatalOutOfRange(day, size_);
  }
  return data_[day];
}

void DailyMargins::push_back(Margin margin) {
  if (size_ == capacity_) {
    reallocate(capacity_ == 0 ? 1 : 2 * capacity_);
  }
  data_[size_++] = margin;
}

void DailyMargins::reallocate(std::size_t capacity) {
  auto* const grown = new Margin[capacity];
  std::copy_n(data_, size_, grown);
  delete[] data_;
  data_ = grown;
  capacity_ = capacity;
}

}  // namespace marginMap
