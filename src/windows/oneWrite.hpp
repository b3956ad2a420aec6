#pragma once
// How one WriteFile is read, apart from the call itself, so that the tests can drive it with
// calls of their own: wine's pipes take a write whole or not at all, and only Windows itself
// makes a short one.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "output/stderrSystem.hpp"

// The most one call can be asked to write: the largest count a DWORD holds.
inline constexpr std::size_t mostPerCall = 0xFFFFFFFF;

// One write of up to size bytes through call(data, most, taken), which makes the write, sets
// taken to the bytes it took and returns whether it succeeded. A call that fails took nothing;
// one that succeeds having taken nothing met a full non-blocking pipe; any other took bytes, all
// asked for or fewer.
template <class Call>
[[nodiscard]] WriteResult oneWrite(Call call, const char* data, std::size_t size) noexcept {
  const auto most = static_cast<std::uint32_t>(std::min(size, mostPerCall));
  std::uint32_t taken = 0;
  if (!call(data, most, taken)) {
    return {WriteStatus::refused, 0};
  }
  return {taken == 0 ? WriteStatus::full : WriteStatus::wrote, taken};
}
