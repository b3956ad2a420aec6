#include "stderrOutput.hpp"

#include <algorithm>

#include "stderrSystem.hpp"
#include "stderrWrite.hpp"

namespace {

// Pauses, where the system can't wait for room, double from 1 ms up to this: a slow reader costs
// a few wake-ups a second, and a reader that drains is served soon after.
constexpr int longestPause = 16;

// Writes all of text unless standard error refuses it, in which case the rest is dropped.
// Returns whether all of it went out.
bool writeAll(std::string_view text) noexcept {
  int stalls = 0;  // attempts in a row that took no byte and did not wait
  int pause = 0;
  while (!text.empty()) {
    const WriteResult result = stderrWrite(text.data(), text.size());
    if (result.status == WriteStatus::wrote) {
      text.remove_prefix(std::min(result.taken, text.size()));
      stalls = 0;
      pause = 0;
      continue;
    }
    if (result.status == WriteStatus::refused) {
      return false;
    }
    if (result.status == WriteStatus::full) {
      const Room room = waitForRoom();
      if (room != Room::ready) {
        pause = std::min(std::max(2 * pause, 1), longestPause);
        pauseFor(pause);
      }
      if (room == Room::unknown) {
        continue;  // a wait, not a stall
      }
    }
    if (++stalls >= maxStalledWrites) {
      return false;
    }
  }
  return true;
}

}  // namespace

void writeStderr(std::string_view first, std::string_view second) noexcept {
  lockOutput();
  ignoreRefusalSignals();
  if (writeAll(first)) {
    writeAll(second);
  }
  unlockOutput();
}
