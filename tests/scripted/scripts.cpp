/*
 * Turns the GETMARGIN_ environment variables into one checked Scripts value, then deals its words
 * out call by call. Checking and dealing both split text with wordFrom, so they agree on where
 * words lie, and nextWord can rely on a star standing only on the last word. What isn't understood
 * ends the process at once, with a message sent through systemWrite.
 */
#include "scripts.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "environment.hpp"
#include "output/stderrSystem.hpp"

namespace {

// Straight to the system: the program's own output path may be the one being scripted.
[[noreturn]] void refuse(std::string_view variable, std::string_view value) noexcept {
  const std::string_view parts[] = {"getMarginScripted: ", variable, ": not understood: \"", value,
                                    "\"\n"};
  for (const std::string_view part : parts) {
    (void)systemWrite(part.data(), part.size());
  }
  // _Exit runs no exit handlers or static destructors, so this works even before main, with other
  // statics not yet built.
  std::_Exit(scriptRefusedStatus);
}

// The whole text must be a number that fits: "5 " stops early, "-1" has no unsigned reading, and
// too many digits are out of range. On false, count may still have been changed.
bool isCount(std::string_view text, std::size_t& count) noexcept {
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return !text.empty() && error == std::errc{} && stop == text.data() + text.size();
}

// A word of a write script as written, from `at` on, and where it ends; empty at the end.
struct Word {
  std::string_view text;
  std::size_t end;
};

// For "3 refuse", at 0 gives "3" with end 1, and at 1 gives "refuse" with end 8. From there on the
// text is empty and end stays 8.
Word wordFrom(std::string_view script, std::size_t at) noexcept {
  const std::size_t start = script.find_first_not_of(' ', at);
  if (start == std::string_view::npos) {
    return {{}, script.size()};
  }
  const std::size_t end = std::min(script.find(' ', start), script.size());
  return {script.substr(start, end - start), end};
}

bool isWriteWord(std::string_view word) noexcept {
  std::size_t count = 0;
  return word == "eintr" || word == "eagain" || word == "refuse" ||
         (isCount(word, count) && count > 0);
}

bool isWaitWord(std::string_view word) noexcept {
  return word == "room" || word == "eintr" || word == "late-eintr" || word == "cannot";
}

bool isPauseWord(std::string_view word) noexcept {
  std::size_t count = 0;
  return word == "none" || word == "short" || (isCount(word, count) && count > 0);
}

// Every word of a script is one isWord accepts; only the last may end in "*".
void checkScript(std::string_view name, std::string_view script,
                 bool (*isWord)(std::string_view) noexcept) noexcept {
  for (Word word = wordFrom(script, 0); !word.text.empty();) {
    // Looks one word ahead to know whether this one is last. In "eintr* 3" the star stays on, so
    // isWord turns the word down.
    const Word next = wordFrom(script, word.end);
    std::string_view checked = word.text;
    if (next.text.empty() && checked.ends_with('*')) {
      checked.remove_suffix(1);
    }
    if (!isWord(checked)) {
      refuse(name, word.text);
    }
    word = next;
  }
}

// The views kept in the result point into the environment's own strings, so those must stay
// unchanged while scripts are in use.
Scripts read() noexcept {
  Scripts read;
  for (char** entry = environment(); *entry != nullptr; ++entry) {
    const std::string_view all = *entry;
    // An entry without '=' becomes a name with an empty value, as both positions are capped at its
    // length.
    const std::size_t equals = std::min(all.find('='), all.size());
    const std::string_view name = all.substr(0, equals);
    const std::string_view value = all.substr(std::min(equals + 1, all.size()));
    if (!name.starts_with("GETMARGIN_")) {
      continue;
    }
    if (name == "GETMARGIN_FAIL_AT") {
      if (!isCount(value, read.failAt) || read.failAt == 0) {
        refuse(name, value);
      }
    } else if (name == "GETMARGIN_HOTEL2") {
      if (value == "none") {
        read.hotel2 = Scripts::Hotel2::none;
      } else if (value == "missing") {
        read.hotel2 = Scripts::Hotel2::missing;
      } else if (isCount(value, read.hotel2Days)) {
        // Zero is accepted here, unlike for GETMARGIN_FAIL_AT, and leaves the hotel a list of no
        // days.
        read.hotel2 = Scripts::Hotel2::firstDays;
      } else {
        refuse(name, value);
      }
    } else if (name == "GETMARGIN_WRITES") {
      // An empty value has no words to reject and acts as if the variable were unset.
      checkScript(name, value, isWriteWord);
      read.writes = value;
    } else if (name == "GETMARGIN_WAITS") {
      checkScript(name, value, isWaitWord);
      read.waits = value;
    } else if (name == "GETMARGIN_PAUSES") {
      checkScript(name, value, isPauseWord);
      read.pauses = value;
    } else {
      refuse("the environment", name);
    }
  }
  return read;
}

}  // namespace

const Scripts& scripts() noexcept {
  // Built at the first call rather than at program start, so callers running before main get a
  // finished value too.
  static const Scripts checked = read();
  return checked;
}

void scriptBroken(std::string_view variable, std::string_view what, std::string_view value,
                  std::string_view word) noexcept {
  const std::string_view parts[] = {"getMarginScripted: ",       variable, ": ",  what, " ", value,
                                    " where the script says \"", word,     "\"\n"};
  for (const std::string_view part : parts) {
    (void)systemWrite(part.data(), part.size());
  }
  std::_Exit(scriptRefusedStatus);
}

// With "3 eagain*", the first call gives "3" and moves `at` to 1; each later call gives "eagain"
// and leaves `at` there. A lone "*" was refused by checkScript, so an empty result can only mean
// the script ran out.
std::string_view nextWord(std::string_view script, std::size_t& at) noexcept {
  const Word word = wordFrom(script, at);
  if (word.text.ends_with('*')) {  // the last word, as read() checked: it holds from here on
    return word.text.substr(0, word.text.size() - 1);
  }
  at = word.end;
  return word.text;
}
