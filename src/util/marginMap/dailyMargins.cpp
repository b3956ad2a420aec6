/*
 * Keeps margins in one owned heap array, the first size_ of its capacity_ entries in use. Moving
 * hands the array over and zeroes the source's counts, so at refuses every day there and push_back
 * can start it afresh. An empty list holds no array.
 */
#include "util/marginMap/dailyMargins.hpp"

#include <algorithm>
#include <utility>

#include "output/fatal.hpp"

namespace marginMap {

DailyMargins::DailyMargins(const Margin* first, std::size_t count)
    : data_(count == 0 ? nullptr : new Margin[count]), size_(count), capacity_(count) {
  std::copy_n(first, count, data_.get());
}

DailyMargins::DailyMargins(DailyMargins&& other) noexcept
    : data_(std::move(other.data_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

DailyMargins& DailyMargins::operator=(DailyMargins&& other) noexcept {
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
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
    // Capacity goes 1, 2, 4, 8, so repeated appends copy each entry a constant number of times on
    // average.
    capacity_ = capacity_ == 0 ? 1 : 2 * capacity_;
    std::unique_ptr<Margin[]> grown(new Margin[capacity_]);
    std::copy_n(data_.get(), size_, grown.get());
    data_ = std::move(grown);
  }
  data_[size_++] = margin;
}

}  // namespace marginMap
