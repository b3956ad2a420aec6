#pragma once
// The program's only way out to the world: raw writes to standard error.
//
// A line goes out as its parts, one write each, under one process-wide lock, so that no other
// output of the process falls between them. Nothing here allocates.
//
// Standard error may refuse a line: closed, full, a pipe whose reader has gone, a file-size
// limit. Such a write is dropped and the program goes on; it is never killed for it, because
// SIGPIPE and SIGXFSZ are ignored before the first write. An interrupted write is retried, a
// partial one is continued, and a non-blocking descriptor that is full is waited on.

#include <string_view>

void writeStderr(std::string_view first, std::string_view second) noexcept;
