#pragma once
// What standard error takes from the operating system, one implementation per system:
// linux/stderrSystem.cpp and windows/stderrSystem.cpp. The rules built on them (retries, pauses,
// the stall bound, a refused part taking the rest of its line) are the same everywhere, in
// stderrOutput.cpp.

#include <cstddef>
#include <cstdint>

// The process-wide output lock.
void lockOutput() noexcept;
void unlockOutput() noexcept;

// Keeps a refused write from killing the process where the system signals one.
void ignoreRefusalSignals() noexcept;

enum class WriteStatus : std::uint8_t {
  wrote,        // taken bytes, at least one, went out
  interrupted,  // nothing went out; try again
  full,         // nothing went out: a non-blocking stream with no room
  refused,      // nothing went out, and nothing more will
};

struct WriteResult {
  WriteStatus status;
  std::size_t taken;
};

// The one write of up to size bytes to standard error.
[[nodiscard]] WriteResult systemWrite(const char* data, std::size_t size) noexcept;

enum class Room : std::uint8_t {
  ready,        // the wait ended: the stream may have room, or its reader has gone
  interrupted,  // a signal cut the wait short: try again
  unknown,      // the system can't wait on this stream: pause, then try again
};

// Waits, without using the processor, until a full stream has room.
[[nodiscard]] Room waitForRoom() noexcept;

// Sleeps for about that long. It may return early, or at once where the system would not sleep:
// only the monotonic clock tells whether it slept.
void pauseFor(int milliseconds) noexcept;

// The monotonic clock, in microseconds from a fixed point of the system's choosing.
[[nodiscard]] long long monotonicMicroseconds() noexcept;
