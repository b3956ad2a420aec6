#pragma once
// One write of up to size bytes to standard error, and what came of it: the program's only call
// that puts bytes out. The release program makes it as the system does (stderrWrite.cpp); the
// test build links its own, to make writes short, interrupted, blocked or refused on purpose.

#include <cstddef>

enum class WriteStatus {
  wrote,        // taken bytes, at least one, went out
  interrupted,  // nothing went out; try again
  full,         // nothing went out: a non-blocking stream with no room
  refused,      // nothing went out, and nothing more will
};

struct WriteResult {
  WriteStatus status;
  std::size_t taken;
};

[[nodiscard]] WriteResult stderrWrite(const char* data, std::size_t size) noexcept;
