#pragma once
// Where the program's memory comes from. The program's allocation functions (memory.cpp) take
// their storage from obtainMemory and treat null as memory running out.
//
// The release program gets it from obtainMemory.cpp, which asks malloc. A test build links its
// own obtainMemory instead, to fail chosen allocations; the handling of the failure stays the
// program's own. Storage from either is returned with std::free.

#include <cstddef>

[[nodiscard]] void* obtainMemory(std::size_t size) noexcept;
