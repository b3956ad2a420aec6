#include "output/stderrOutput.hpp"

#include "output/stderrCalls.hpp"

namespace {

// Writes all of text unless standard error refuses it, in which case the rest is dropped.
// Returns whether all of it went out. The rule it keeps is stderrOutput.hpp's.
bool writeAll(std::string_view text) noexcept {
  int stalls = 0;
  int pause = 0;
  // Whether the write took bytes, which starts the stalls and the pauses anew.
  const auto took = [&](const WriteResult& result) {
    if (result.status != WriteStatus::wrote) {
      return false;
    }
    text.remove_prefix(std::min(result.taken, text.size()));
    stalls = 0;
    pause = 0;
    return true;
  };
  while (!text.empty()) {
    // An attempt is timed from its start: a write or a wait that blocked until a signal cut it
    // short has waited, and is no stall.
    const long long since = stderrMicroseconds();
    WriteResult result = stderrWrite(text.data(), text.size());
    if (took(result)) {
      continue;
    }
    if (result.status == WriteStatus::refused || stalls == maxStalledWrites) {
      return false;
    }
    bool pauses = false;
    if (result.status == WriteStatus::full) {
      switch (stderrWaitForRoom()) {
        case Room::ready:
          // The write the wait allows, part of this attempt: one that finds the stream full
          // lost the room to another writer, and only a pause keeps the two from racing without
          // end. One interrupted is tried again at once.
          result = stderrWrite(text.data(), text.size());
          if (took(result)) {
            continue;
          }
          if (result.status == WriteStatus::refused) {
            return false;
          }
          pauses = result.status == WriteStatus::full;
          break;
        case Room::interrupted:
          break;
        case Room::unknown:
          pauses = true;
          break;
      }
    }
    if (pauses) {
      pause = nextPause(pause);
      stderrPause(pause);
    }
    if (stderrMicroseconds() - since < 1000LL * firstPause) {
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
