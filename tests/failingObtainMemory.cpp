// Test builds only: an obtainMemory that fails allocation N, counted from 1 in the order the
// program makes them, when the environment holds GETMARGIN_FAIL_AT=N. Every other allocation
// succeeds. The first failure is fatal, so failing later ones as well would change nothing.

#include <cstdlib>

#include "obtainMemory.hpp"

namespace {

std::size_t allocations = 0;

}  // namespace

void* obtainMemory(std::size_t size) noexcept {
  const char* const failAt = std::getenv("GETMARGIN_FAIL_AT");
  if (failAt != nullptr && ++allocations == std::strtoull(failAt, nullptr, 10)) {
    return nullptr;
  }
  return std::malloc(size);
}
