#include "fatal.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "stderrOutput.hpp"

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
  return std::to_chars(out, out + maxDigits, number).ptr;
}

}  // namespace

void fatalOutOfMemory() noexcept { fatal("getMargin: fatal: out of memory"); }

void fatalOutOfRange(std::size_t index, std::size_t length) noexcept {
  char report[128];
  char* end = append(report, "getMargin: fatal: day index ");
  end = append(end, index);
  end = append(end, " is out of range for a list of length ");
  end = append(end, length);
  fatal({report, static_cast<std::size_t>(end - report)});
}

void fatalKeyTooLong(std::size_t size, std::size_t most) noexcept {
  char report[128];
  char* end = append(report, "getMargin: fatal: a key of ");
  end = append(end, size);
  end = append(end, " bytes is longer than the ");
  end = append(end, most);
  end = append(end, " a table holds");
  fatal({report, static_cast<std::size_t>(end - report)});
}
