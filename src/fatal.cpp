/*
 * Reports go through the one-argument fatal, which writes the text and a line feed in one
 * writeStderr call, then exits. Reports with numbers are first built in a stack buffer by chained
 * append calls, each returning the new end. No path returns to the caller.
 */
#include "fatal.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "output/stderrOutput.hpp"

namespace {

constexpr int fatalStatus = 2;

[[noreturn]] void fatal(std::string_view report) noexcept {
  writeStderr(report, "\n");
  std::_Exit(fatalStatus);
}

// Appends text to the buffer at out; the caller sizes the buffer for the whole report.
char* append(char* out, std::string_view text) noexcept {
  for (const char c : text) {
    *out++ = c;
  }
  return out;
}

char* append(char* out, std::size_t number) noexcept {
  constexpr std::size_t maxDigits = 20;  // 2^64 - 1 has 20 digits
  // No terminator is written, and the error code needs no check because 20 characters hold any
  // 64-bit value.
  return std::to_chars(out, out + maxDigits, number).ptr;
}

// A report of two numbers, each between texts.
[[noreturn]] void fatal(std::string_view before, std::size_t first, std::string_view between,
                        std::size_t second, std::string_view after) noexcept {
  // The longest report fits: 27 + 20 + 26 + 20 + 14 = 107 characters for fatalKeyTooLong. Recount
  // when a text grows.
  char report[128];
  char* end = append(report, before);
  end = append(end, first);
  end = append(end, between);
  end = append(end, second);
  end = append(end, after);
  fatal({report, static_cast<std::size_t>(end - report)});
}

}  // namespace

void fatalOutOfMemory() noexcept { fatal("getMargin: fatal: out of memory"); }

void fatalOutOfRange(std::size_t index, std::size_t length) noexcept {
  fatal("getMargin: fatal: day index ", index, " is out of range for a list of length ", length,
        "");
}

void fatalKeyTooLong(std::size_t size, std::size_t most) noexcept {
  fatal("getMargin: fatal: a key of ", size, " bytes is longer than the ", most, " a table holds");
}
