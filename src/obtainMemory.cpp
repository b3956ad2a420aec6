/*
 * Hands on malloc's result, null included, for operator new to check.
 */
#include <cstdlib>

#include "memory.hpp"

void* obtainMemory(std::size_t size) noexcept { return std::malloc(size); }
