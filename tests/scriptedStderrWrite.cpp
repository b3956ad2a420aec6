// Test builds only: a stderrWrite that does what the environment's GETMARGIN_WRITES says, one
// word per call, in order, and writes as write(2) does once the words run out:
//   N       a short write: at most N bytes of the call's go out
//   eintr   fails with EINTR, as an interrupted write
//   eagain  fails with EAGAIN, as a full non-blocking descriptor
//   refuse  fails with EIO, as a stream that takes no more
// A last word ending in "*" holds for every call after it.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "stderrWrite.hpp"

namespace {

std::string_view script() noexcept {
  static const char* const text = std::getenv("GETMARGIN_WRITES");
  return text == nullptr ? "" : text;
}

std::size_t nextWordAt = 0;

// The word for this call; empty once the script has run out.
std::string_view nextWord() noexcept {
  const std::string_view all = script();
  const std::size_t start = all.find_first_not_of(' ', nextWordAt);
  if (start == std::string_view::npos) {
    return {};
  }
  const std::size_t end = std::min(all.find(' ', start), all.size());
  std::string_view word = all.substr(start, end - start);
  if (word.back() == '*') {
    word.remove_suffix(1);
  } else {
    nextWordAt = end;
  }
  return word;
}

ssize_t fail(int error) noexcept {
  errno = error;
  return -1;
}

}  // namespace

ssize_t stderrWrite(const char* data, std::size_t size) noexcept {
  const std::string_view word = nextWord();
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
    size = std::min<std::size_t>(size, std::strtoull(word.data(), nullptr, 10));
  }
  return ::write(STDERR_FILENO, data, size);
}
