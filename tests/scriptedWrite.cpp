// The test build's stderrWrite: each write does what the next word of GETMARGIN_WRITES says
// (scripts.hpp); once the words run out, writes go out as the system makes them.

#include <algorithm>
#include <charconv>

#include "scripts.hpp"
#include "stderrSystem.hpp"
#include "stderrWrite.hpp"

namespace {

std::size_t nextWordAt = 0;

}  // namespace

WriteResult stderrWrite(const char* data, std::size_t size) noexcept {
  const std::string_view word = nextWord(scripts().writes, nextWordAt);
  if (word == "eintr") {
    return {WriteStatus::interrupted, 0};
  }
  if (word == "eagain") {
    return {WriteStatus::full, 0};
  }
  if (word == "refuse") {
    return {WriteStatus::refused, 0};
  }
  if (!word.empty()) {
    std::size_t most = 0;
    std::from_chars(word.data(), word.data() + word.size(), most);
    size = std::min(size, most);
  }
  return systemWrite(data, size);
}
