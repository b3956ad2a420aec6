#pragma once
// The program's only way out to the world: raw writes to standard error.
//
// A line goes out as its parts, one write each, under one process-wide lock, so that no other
// output of the process falls between them. Nothing here allocates.
//
// Standard error may refuse a line: closed, full, a pipe whose reader has gone, a file-size
// limit. The program goes on and is never killed for it: SIGPIPE and SIGXFSZ are ignored before
// each line. A part that is refused, or cut short by a refusal, takes the rest of the line with
// it, so a line goes out whole or cut short, never as a line feed alone.
//
// A partial write is continued. An interrupted write is retried, and a non-blocking descriptor
// that is full is waited on in poll, but only for so long: after maxStalledWrites attempts in a
// row that take no byte, the stream counts as refusing. Every byte taken starts the count anew,
// so a slow reader still gets the whole line.

#include <string_view>

inline constexpr int maxStalledWrites = 64;

void writeStderr(std::string_view first, std::string_view second) noexcept;
