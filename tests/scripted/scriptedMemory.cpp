// The test build's obtainMemory: fails the allocation GETMARGIN_FAIL_AT names (scripts.hpp). The
// first failure is fatal, so failing later ones as well would change nothing.

#include <cstdlib>

#include "memory/obtainMemory.hpp"
#include "scripts.hpp"

namespace {

std::size_t allocations = 0;

}  // namespace

void* obtainMemory(std::size_t size) noexcept {
  if (++allocations == scripts().failAt) {
    return nullptr;
  }
  return std::malloc(size);
}
