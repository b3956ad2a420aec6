/*
 * Passes systemWrite's result through untouched, partial writes included; writeAll does the
 * retrying.
 */
#include "stderrWrite.hpp"

#include "stderrSystem.hpp"

WriteResult stderrWrite(const char* data, std::size_t size) noexcept {
  return systemWrite(data, size);
}
