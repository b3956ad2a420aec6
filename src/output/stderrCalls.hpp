#pragma once
// The output path's calls into the system: a seam. The release program makes them as the system
// does (stderrCalls.cpp); the test build links its own, to make writes short, interrupted, full
// or refused, waits report room, an interruption or that the system cannot wait, and pauses
// return at once or early, on cue, with a clock that only those pauses move.

#include <cstddef>

#include "output/stderrSystem.hpp"

// One write of up to size bytes to standard error, and what came of it: the program's only call
// that puts bytes out.
[[nodiscard]] WriteResult stderrWrite(const char* data, std::size_t size) noexcept;

// The wait for room in a full stream.
[[nodiscard]] Room stderrWaitForRoom() noexcept;

// A pause between attempts.
void stderrPause(int milliseconds) noexcept;

// The clock that tells whether time passed between two attempts: the monotonic clock, in
// microseconds.
[[nodiscard]] long long stderrMicroseconds() noexcept;
