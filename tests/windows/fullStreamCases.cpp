// Nothing waits for room in a pipe: the program pauses between attempts, and a pause is a wait,
// not a stall, so a full stream is tried for as long as its reader lives. The pauses double from
// 1 ms to 16 ms, which puts a floor under how long the attempts take.

#include "stderrOutput.hpp"
#include "writeCases.hpp"

std::vector<WriteCase> fullStreamCases() {
  const int attempts = maxStalledWrites + 1;
  const std::chrono::milliseconds pauses(1 + 2 + 4 + 8 + 16 * (attempts - 4));
  return {
      {"full past the stall limit",
       repeated("eagain ", attempts),
       {"+5.005000e-003", "\n"},
       pauses},
  };
}
