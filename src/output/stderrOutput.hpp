#pragma once
// The program's only way out to the world: raw writes to standard error.
//
// A line goes out as its parts, one write each, under one process-wide lock, so that no other
// output of the process falls between them. Nothing here allocates.
//
// Standard error may refuse a line: closed, a device with no space, a pipe whose reader has gone,
// a file-size limit. The program goes on and is never killed for it: where the system signals a
// refusal (SIGPIPE, SIGXFSZ), the signals are ignored before each line. A part that is refused,
// or cut short by a refusal, takes the rest of the line with it, so a line goes out whole or cut
// short, never as a line feed alone.
//
// A partial write is continued and an interrupted one retried. A full non-blocking stream is
// waited on for as long as its reader lives, without using the processor, as a blocking write
// would wait: in poll where the system can wait on the stream; otherwise, and whenever poll
// fails for any reason but a signal, in pauses that double from 1 ms to longestPause between
// attempts. A stream that never drains is waited on for good.
//
// The one bound is on stalls: attempts that took nothing and were not followed by a pause that
// slept (an interrupted write, a wait that reported room or was interrupted, a pause the system
// refused). When an attempt takes nothing after maxStalledWrites stalls, the stream counts as
// refusing. The bound is checked before a wait, never between a wait and the write it allows,
// and every byte taken starts the count anew.

#include <algorithm>
#include <string_view>

inline constexpr int maxStalledWrites = 64;
inline constexpr int longestPause = 16;  // ms: a slow reader costs a few wake-ups a second

// The pause after one of pause milliseconds, 0 before the first.
[[nodiscard]] constexpr int nextPause(int pause) noexcept {
  return std::min(std::max(2 * pause, 1), longestPause);
}

void writeStderr(std::string_view first, std::string_view second) noexcept;
