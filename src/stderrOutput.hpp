#pragma once
// The program's only way out to the world: raw writes to standard error.
//
// A line goes out as its parts, one write each, under one process-wide lock, so that no other
// output of the process falls between them. Nothing here allocates.
//
// Standard error may refuse a line: closed, full, a pipe whose reader has gone, a file-size
// limit. The program goes on and is never killed for it: where the system signals a refusal
// (SIGPIPE, SIGXFSZ), the signals are ignored before each line. A part that is refused, or cut
// short by a refusal, takes the rest of the line with it, so a line goes out whole or cut short,
// never as a line feed alone.
//
// A partial write is continued and an interrupted one retried. A full non-blocking stream is
// waited on for as long as its reader lives, without using the processor, as a blocking write
// would wait: in poll where the system has it, otherwise in pauses of up to 16 ms between
// attempts. The one bound is on attempts that neither take a byte nor wait: after
// maxStalledWrites of them in a row (interrupted writes, a stream reported to have room that then
// takes nothing, a wait that failed), the stream counts as refusing. Every byte taken starts the
// count anew.

#include <string_view>

inline constexpr int maxStalledWrites = 64;

void writeStderr(std::string_view first, std::string_view second) noexcept;
