#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bits.hpp"
#include "deadline.hpp"
#include "numberText.hpp"

namespace {

struct Case {
  double value;
  std::string_view text;
};

// Formats at run time: the volatile read keeps the compiler from folding the call away, so the
// code under test is the code the program runs.
std::string_view format(double value, NumberText& storage) {
  volatile double input = value;
  storage = numberText(input);
  return storage.view();
}

// Each case under a deadline: the number text's loops run until the magnitude is in [1, 10), which
// a value that slipped past the tests for infinity and NaN never reaches.
void expectTexts(const std::vector<Case>& cases) {
  Deadline deadline;
  for (const Case& c : cases) {
    deadline.at('"' + std::string(c.text) + '"');
    NumberText storage;
    EXPECT_EQ(format(c.value, storage), c.text) << "value " << c.value;
  }
}

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NumberText, Examples) {
  expectTexts({
      // clang-format off
      {static_cast<double>(floatFromBits(0x3BA400FC)), "+5.005000e-003"},
      {0.0,                                            "+0.000000e+000"},
      {-0.0,                                           "-0.000000e+000"},
      {1.0,                                            "+1.000000e+000"},
      {10.0,                                           "+1.000000e+001"},
      {9.9999999,                                      "+1.000000e+001"},
      {123456.789,                                     "+1.234568e+005"},
      {-0.5,                                           "-5.000000e-001"},
      {1e-300,                                         "+1.000000e-300"},
      {inf,                                            "+Inf"},
      {-inf,                                           "-Inf"},
      {std::numeric_limits<double>::quiet_NaN(),       "NaN"},
      // clang-format on
  });
}

// The number text is a constant expression, as the program's data is.
static_assert(numberText(0.5).view() == "+5.000000e-001");
static_assert(numberText(-inf).view() == "-Inf");

// A value the increment lifts to 10 is renormalized to 1.000000 with the next exponent up.
TEST(NumberText, Carrying) {
  expectTexts({
      // clang-format off
      {9.9999999,    "+1.000000e+001"},
      {9.9999995,    "+1.000000e+001"},
      {9.9999994,    "+9.999999e+000"},
      {0.99999999,   "+1.000000e+000"},
      {-99999999.0,  "-1.000000e+008"},
      {9.9999999e-5, "+1.000000e-004"},
      // clang-format on
  });
}

// The magnitude is scaled by dividing by 10 and multiplying by 10. Multiplying by 0.1 or dividing
// by 0.1 instead would round differently, and these values show it in their last digit.
TEST(NumberText, Scaling) {
  expectTexts({
      // clang-format off
      {7631152.5,              "+7.631152e+006"},  // times 0.1 gives +7.631153e+006
      {9093138500.0,           "+9.093138e+009"},  // times 0.1 gives +9.093139e+009
      {2.3659935000000001e-07, "+2.365994e-007"},  // over 0.1 gives +2.365993e-007
      {9.0931385000000002e-10, "+9.093139e-010"},  // over 0.1 gives +9.093138e-010
      // clang-format on
  });
}

// Digits are cut off after the increment is added, not rounded correctly.
TEST(NumberText, Truncation) {
  expectTexts({
      // clang-format off
      {1.0000015,  "+1.000002e+000"},
      {1.0000014,  "+1.000001e+000"},
      {10025.015,  "+1.002502e+004"},
      {3.14159265, "+3.141593e+000"},
      {2.7182818,  "+2.718282e+000"},
      // clang-format on
  });
}

// The exponent always has its sign and three digits.
TEST(NumberText, Exponents) {
  expectTexts({
      // clang-format off
      {1.5,    "+1.500000e+000"},
      {1e1,    "+1.000000e+001"},
      {1e-1,   "+1.000000e-001"},
      {1e10,   "+1.000000e+010"},
      {1e-10,  "+1.000000e-010"},
      {1e100,  "+1.000000e+100"},
      {-1e-99, "-1.000000e-099"},
      // clang-format on
  });
}

TEST(NumberText, MinMax) {
  expectTexts({
      // clang-format off
      {std::numeric_limits<double>::max(),         "+1.797693e+308"},
      {std::numeric_limits<double>::lowest(),      "-1.797693e+308"},
      {std::numeric_limits<double>::min(),         "+2.225074e-308"},
      {std::numeric_limits<double>::denorm_min(),  "+4.940656e-324"},
      {-std::numeric_limits<double>::denorm_min(), "-4.940656e-324"},
      // clang-format on
  });
}

// Every NaN is "NaN", whatever its sign and payload.
TEST(NumberText, NotANumber) {
  expectTexts({
      // clang-format off
      {doubleFromBits(0x7FF8000000000000), "NaN"},
      {doubleFromBits(0xFFF8000000000000), "NaN"},
      {doubleFromBits(0x7FF0000000000001), "NaN"},
      {doubleFromBits(0xFFFFFFFFFFFFFFFF), "NaN"},
      // clang-format on
  });
}

// Over doubles spread across the whole range, every finite text has the fixed shape and reads
// back within the precision of its seven digits.
// The values run in blocks, each under its own deadline, so that each deadline stays far above
// its block's work on the slowest machine (soft float under qemu-user, beside other tests on busy
// cores) and a hang names its block.
TEST(NumberText, ShapeAndValueOverTheRange) {
  constexpr int values = 200000;
  constexpr int block = 1000;
  std::uint64_t state = 0x9E3779B97F4A7C15;
  int checked = 0;
  std::optional<Deadline> deadline;
  for (int i = 0; i < values; ++i) {
    if (i % block == 0) {
      deadline.reset();
      deadline.emplace().at("values " + std::to_string(i) + " to " + std::to_string(i + block - 1));
    }
    state = state * 6364136223846793005 + 1442695040888963407;  // 64-bit LCG, high bits used
    const double value = doubleFromBits(state ^ (state >> 29));
    if (!std::isfinite(value)) {
      continue;
    }
    NumberText storage;
    const std::string text(format(value, storage));
    ASSERT_EQ(text.size(), 14U) << text;
    ASSERT_TRUE((text[0] == '+' || text[0] == '-') && text[2] == '.' && text[9] == 'e' &&
                (text[10] == '+' || text[10] == '-'))
        << text;
    constexpr std::size_t digitsAt[] = {1, 3, 4, 5, 6, 7, 8, 11, 12, 13};
    for (const std::size_t at : digitsAt) {
      ASSERT_TRUE(text[at] >= '0' && text[at] <= '9') << text;
    }
    ASSERT_EQ(text[0] == '-', std::signbit(value)) << text;
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_LE(std::abs(back - value), 1.1e-6 * std::abs(value)) << value << " gave " << text;
    ++checked;
  }
  EXPECT_GT(checked, 190000);
}

}  // namespace
