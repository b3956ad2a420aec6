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
// A partial write is continued, and an interrupted one tried again at once. A full non-blocking
// stream is waited on for as long as its reader lives, without using the processor, as a
// blocking write would wait: in poll where the system can wait on the stream, and otherwise, or
// when poll fails for any reason but a signal, in pauses between attempts that double from
// firstPause to longestPause and start again from firstPause once bytes are taken. A wait that
// reports room allows one more write; when that write finds the stream full too, as when another
// writer filled the room first, the program pauses, and when it is interrupted, it is tried again
// at once. A stream that never drains is waited on for good.
//
// A line is dropped only when standard error refuses it, or when the system can neither wait on
// the stream nor sleep. A pause counts as slept only when the monotonic clock shows that
// firstPause has passed, not because the call returned. An attempt that takes nothing, and in
// which no time passed from its start to the next attempt, is a stall: a write or a wait
// interrupted at once, a pause that did not sleep; a write or a wait that blocked until a signal
// cut it short has waited, and is no stall. When an attempt takes nothing after maxStalledWrites
// stalls since the last byte taken, the rest of the line is dropped. The bound is checked before
// a wait, never between a wait and the write it allows.
//
// The manual page's NOTES say the same, with these numbers.

#include <algorithm>
#include <string_view>

inline constexpr int maxStalledWrites = 64;
inline constexpr int firstPause = 1;     // ms
inline constexpr int longestPause = 16;  // ms: a slow reader costs a few wake-ups a second

// The pause after one of pause milliseconds, 0 before the first.
[[nodiscard]] constexpr int nextPause(int pause) noexcept {
  return std::min(std::max(2 * pause, firstPause), longestPause);
}

void writeStderr(std::string_view first, std::string_view second) noexcept;
