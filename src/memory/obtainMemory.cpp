/*
 * Passes malloc's null through unchanged; operator new turns it into the fatal report.
 */
#include "memory/obtainMemory.hpp"

#include <cstdlib>

void* obtainMemory(std::size_t size) noexcept { return std::malloc(size); }
