/*
 * Splits the semicolon-separated emulator setting into the words that go before the program's
 * path; an empty setting means no emulator.
 */
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runProgram.hpp"

std::vector<std::string> listWords(std::string_view list) {
  std::vector<std::string> words;
  if (list.empty()) {
    return words;
  }
  // "a;b" gives "a" and "b"; "a;" gives "a" and an empty word.
  for (;;) {
    const std::size_t end = list.find(';');
    words.emplace_back(list.substr(0, end));
    if (end == std::string_view::npos) {
      return words;
    }
    list.remove_prefix(end + 1);
  }
}

std::vector<std::string> emulatorCommand() { return listWords(GETMARGIN_EMULATOR); }

bool runsUnderEmulator() { return !emulatorCommand().empty(); }
