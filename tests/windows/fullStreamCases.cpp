// Nothing waits for room in a pipe: the program pauses between attempts, and a pause is a wait,
// not a stall, so a full stream is tried for as long as its reader lives.

#include "stderrOutput.hpp"
#include "writeCases.hpp"

std::vector<WriteCase> fullStreamCases() {
  return {
      // clang-format off
      {"full past the stall limit", repeated("eagain ", maxStalledWrites + 1), {"+5.005000e-003", "\n"}},
      // clang-format on
  };
}
