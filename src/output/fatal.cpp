#include "output/fatal.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "output/stderrOutput.hpp"

namespace {

constexpr int fatalStatus = 2;
constexpr std::size_t maxDigits = 20;  // 2^64 - 1 has 20 digits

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
  return std::to_chars(out, out + maxDigits, number).ptr;
}

// The texts of a report of two numbers, each between texts.
struct TwoNumberReport {
  std::string_view before;
  std::string_view between;
  std::string_view after;

  // The report's length with both numbers at their most digits.
  [[nodiscard]] constexpr std::size_t longest() const noexcept {
    return before.size() + maxDigits + between.size() + maxDigits + after.size();
  }
};

constexpr TwoNumberReport outOfRange{"getMargin: fatal: day index ",
                                     " is out of range for a list of length ", ""};
constexpr TwoNumberReport keyTooLong{"getMargin: fatal: a key of ", " bytes is longer than the ",
                                     " a table holds"};

template <const TwoNumberReport& texts>
[[noreturn]] void fatal(std::size_t first, std::size_t second) noexcept {
  char report[128];
  static_assert(texts.longest() <= sizeof report, "the report's buffer is too small for it");
  char* end = append(report, texts.before);
  end = append(end, first);
  end = append(end, texts.between);
  end = append(end, second);
  end = append(end, texts.after);
  fatal({report, static_cast<std::size_t>(end - report)});
}

}  // namespace

void fatalOutOfMemory() noexcept { fatal("getMargin: fatal: out of memory"); }

void fatalOutOfRange(std::size_t index, std::size_t length) noexcept {
  fatal<outOfRange>(index, length);
}

void fatalKeyTooLong(std::size_t size, std::size_t most) noexcept { fatal<keyTooLong>(size, most); }
