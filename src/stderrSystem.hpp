#pragma once
// What standard error takes from the operating system, one implementation per system:
// posix/stderrSystem.cpp and windows/stderrSystem.cpp. The rules built on them (retries, the
// stall bound, a refused part taking the rest of its line) are the same everywhere, in
// stderrOutput.cpp.

#include <cstddef>

#include "stderrWrite.hpp"

// The process-wide output lock.
void lockOutput() noexcept;
void unlockOutput() noexcept;

// Keeps a refused write from killing the process where the system signals one.
void ignoreRefusalSignals() noexcept;

// The one write to standard error.
[[nodiscard]] WriteResult systemWrite(const char* data, std::size_t size) noexcept;

enum class Room {
  ready,    // the system says the stream has room, or that its reader has gone
  unknown,  // the system can't tell: pause, and try again
  failed,   // the wait itself failed
};

// Waits, without using the processor, until a full stream has room.
[[nodiscard]] Room waitForRoom() noexcept;

void pauseFor(int milliseconds) noexcept;
