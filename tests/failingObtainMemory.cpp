// Test builds only: an obtainMemory that fails chosen allocations, counted from 1 in the order the
// program makes them. The environment says which:
//   GETMARGIN_FAIL_FROM=N  allocation N and every later one fail (memory stays exhausted)
//   GETMARGIN_FAIL_ONLY=N  allocation N fails and later ones succeed (a transient failure)
// With neither set, every allocation succeeds. Allocations go on being counted either way.

#include <cstdlib>

#include "memory.hpp"

namespace {

std::size_t allocations = 0;

std::size_t setting(const char* name) noexcept {
  const char* const text = std::getenv(name);
  return text == nullptr ? 0 : std::strtoull(text, nullptr, 10);
}

}  // namespace

void* obtainMemory(std::size_t size) noexcept {
  const std::size_t n = ++allocations;
  const std::size_t from = setting("GETMARGIN_FAIL_FROM");
  const std::size_t only = setting("GETMARGIN_FAIL_ONLY");
  if ((from != 0 && n >= from) || n == only) {
    return nullptr;
  }
  return std::malloc(size);
}
