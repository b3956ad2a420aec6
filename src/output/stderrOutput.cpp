#include "output/stderrOutput.hpp"

#include "output/stderrCalls.hpp"

namespace {

// Writes all of text unless standard error refuses it, in which case the rest is dropped.
// Returns whether all of it went out.
bool writeAll(std::string_view text) noexcept {
  int stalls = 0;
  int pause = 0;
  while (!text.empty()) {
    const WriteResult result = stderrWrite(text.data(), text.size());
    if (result.status == WriteStatus::wrote) {
      text.remove_prefix(std::min(result.taken, text.size()));
      stalls = 0;
      pause = 0;
      continue;
    }
    if (result.status == WriteStatus::refused || stalls == maxStalledWrites) {
      return false;
    }
    bool slept = false;
    if (result.status == WriteStatus::full && stderrWaitForRoom() == Room::unknown) {
      pause = nextPause(pause);
      slept = pauseFor(pause);
    }
    if (!slept) {
      ++stalls;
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
