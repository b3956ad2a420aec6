// The test build's calls into the system for standard error: each write and each wait does what
// the next word of its script says (scripts.hpp); once the words run out, the system makes them.

#include <algorithm>
#include <charconv>

#include "output/stderrCalls.hpp"
#include "scripts.hpp"

namespace {

std::size_t nextWriteAt = 0;
std::size_t nextWaitAt = 0;

}  // namespace

WriteResult stderrWrite(const char* data, std::size_t size) noexcept {
  const std::string_view word = nextWord(scripts().writes, nextWriteAt);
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

Room stderrWaitForRoom() noexcept {
  const std::string_view word = nextWord(scripts().waits, nextWaitAt);
  if (word == "room") {
    return Room::ready;
  }
  if (word == "cannot") {
    return Room::unknown;
  }
  return waitForRoom();
}
