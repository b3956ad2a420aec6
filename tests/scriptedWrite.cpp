// The test build's stderrWrite: each write does what the next word of GETMARGIN_WRITES says
// (scripts.hpp); once the words run out, writes go out as write(2) makes them.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "scripts.hpp"
#include "stderrWrite.hpp"

namespace {

std::size_t nextWordAt = 0;

ssize_t fail(int error) noexcept {
  errno = error;
  return -1;
}

}  // namespace

ssize_t stderrWrite(const char* data, std::size_t size) noexcept {
  const std::string_view word = nextWord(scripts().writes, nextWordAt);
  if (word == "eintr") {
    return fail(EINTR);
  }
  if (word == "eagain") {
    return fail(EAGAIN);
  }
  if (word == "refuse") {
    return fail(EIO);
  }
  if (!word.empty()) {
    std::size_t most = 0;
    std::from_chars(word.data(), word.data() + word.size(), most);
    size = std::min(size, most);
  }
  return ::write(STDERR_FILENO, data, size);
}
