/*
 * Passes arguments and results through unchanged; retries, pauses and the stall bound are left to
 * writeAll.
 */
#include "output/stderrCalls.hpp"

WriteResult stderrWrite(const char* data, std::size_t size) noexcept {
  return systemWrite(data, size);
}

Room stderrWaitForRoom() noexcept { return waitForRoom(); }

void stderrPause(int milliseconds) noexcept { pauseFor(milliseconds); }

long long stderrMicroseconds() noexcept { return monotonicMicroseconds(); }
