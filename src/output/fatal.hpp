#pragma once
// Fatal errors. Each writes a one-line report on standard error and ends the process at once
// with exit status 2, running no exit handlers. Nothing here allocates, so these also serve when
// memory has run out.
//
//   getMargin: fatal: out of memory
//   getMargin: fatal: day index 5 is out of range for a list of length 0
//   getMargin: fatal: a key of 17 bytes is longer than the 16 a table holds

#include <cstddef>

[[noreturn]] void fatalOutOfMemory() noexcept;
[[noreturn]] void fatalOutOfRange(std::size_t index, std::size_t length) noexcept;
[[noreturn]] void fatalKeyTooLong(std::size_t size, std::size_t most) noexcept;
