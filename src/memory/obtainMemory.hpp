#pragma once
// Where the program's memory comes from: the allocation functions (allocationFunctions.cpp) take
// their storage from obtainMemory and treat null as memory running out. Storage is returned with
// std::free.
//
// The release program asks malloc (obtainMemory.cpp). A test-only build links its own
// obtainMemory to fail chosen allocations, so that the program's handling of the failure is what
// the test sees.

#include <cstddef>

[[nodiscard]] void* obtainMemory(std::size_t size) noexcept;
