#pragma once
// Scripted writes for the test build (scripts.hpp) and what each must put out, write by write.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

struct WriteCase {
  const char* name;
  std::string writes;  // the test build's script; empty: the release program
  std::vector<std::string> gets;
  // The least time the run takes: where the system can't wait for room, the program's pauses.
  std::chrono::milliseconds atLeast{0};
};

inline std::string repeated(std::string_view words, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += words;
  }
  return all;
}

// The cases of a full stream, whose outcome depends on whether the system can wait for room: one
// list per system.
std::vector<WriteCase> fullStreamCases();
