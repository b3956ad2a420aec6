// The test build's calls into the system for standard error: each write, wait and pause does what
// the next word of its script says (scripts.hpp); once the words run out, the system makes them.
// While any of the three is scripted, the clock that judges a pause moves only by the time spent
// in the system's own waits and pauses, so that what a script means holds on the slowest leg:
// an attempt that returned at once is a stall however long the program took to make it.

#include <algorithm>
#include <array>
#include <charconv>

#include "output/stderrCalls.hpp"
#include "output/stderrOutput.hpp"
#include "scripts.hpp"

namespace {

std::size_t nextWriteAt = 0;
std::size_t nextWaitAt = 0;
std::size_t nextPauseAt = 0;
long long spentWaiting = 0;  // microseconds, in the system's waits and pauses

bool scripted() noexcept {
  const Scripts& s = scripts();
  return !s.writes.empty() || !s.waits.empty() || !s.pauses.empty();
}

// Counts the time one of the system's waits or pauses takes, for as long as it lives.
class Timed {
 public:
  Timed() noexcept = default;
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;
  ~Timed() { spentWaiting += monotonicMicroseconds() - start_; }

 private:
  long long start_ = monotonicMicroseconds();
};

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
  if (word == "eintr") {
    return Room::interrupted;
  }
  if (word == "late-eintr") {
    const Timed timed;
    pauseFor(firstPause);
    return Room::interrupted;
  }
  if (word == "cannot") {
    return Room::unknown;
  }
  const Timed timed;
  return waitForRoom();
}

void stderrPause(int milliseconds) noexcept {
  const std::string_view word = nextWord(scripts().pauses, nextPauseAt);
  if (word == "none") {
    return;
  }
  if (word == "short") {
    const Timed timed;
    pauseFor(firstPause);
    return;
  }
  if (!word.empty()) {
    int asked = 0;
    std::from_chars(word.data(), word.data() + word.size(), asked);
    if (asked != milliseconds) {
      std::array<char, 16> length{};  // the length asked for, and " ms"
      char* end = std::to_chars(length.data(), length.data() + length.size() - 3, milliseconds).ptr;
      end = std::copy_n(" ms", 3, end);
      scriptBroken("GETMARGIN_PAUSES", "asked for a pause of", {length.data(), end}, word);
    }
  }
  const Timed timed;
  pauseFor(milliseconds);
}

long long stderrMicroseconds() noexcept {
  return scripted() ? spentWaiting : monotonicMicroseconds();
}
