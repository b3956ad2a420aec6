// A full stream is waited on in poll, which reports room: a stream reported to have room that
// then takes nothing is a stall, and counts toward the bound.

#include "stderrOutput.hpp"
#include "writeCases.hpp"

std::vector<WriteCase> fullStreamCases() {
  const std::string full = "eagain ";
  return {
      // clang-format off
      {"full forever",           "eagain*",                            {}},
      {"full up to the limit",   repeated(full, maxStalledWrites),     {}},
      {"full just under it",     repeated(full, maxStalledWrites - 1), {"+5.005000e-003", "\n"}},
      // clang-format on
  };
}
