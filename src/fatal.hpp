#pragma once
// Fatal errors. Each writes a one-line report on standard error and ends the process at once
// with exit status 2, running no exit handlers. Nothing here allocates, so these also serve when
// memory has run out.
//
//   getMargin: fatal: out of memory
//   getMargin: fatal: day index 5 is out of range for a list of length 0

#include <cstddef>

[[noreturn]] void fatalOutOfMemory() noexcept;

// A read of entry `index` from a list of `length` entries, refused.
[[noreturn]] void fatalOutOfRange(std::size_t index, std::size_t length) noexcept;
