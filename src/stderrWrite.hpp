#pragma once
// One write(2) of up to size bytes to standard error: the program's only call that puts bytes
// out, with write's own result and errno. The release program makes the call as it stands
// (stderrWrite.cpp); a test build links its own, to make writes short, interrupted, blocked or
// refused on purpose.

#include <sys/types.h>

#include <cstddef>

[[nodiscard]] ssize_t stderrWrite(const char* data, std::size_t size) noexcept;
