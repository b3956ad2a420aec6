#include "stderrWrite.hpp"

#include <unistd.h>

ssize_t stderrWrite(const char* data, std::size_t size) noexcept {
  return ::write(STDERR_FILENO, data, size);
}
