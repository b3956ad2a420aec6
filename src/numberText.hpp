#pragma once
// The number text in which the program writes a value: a pure function of a double that
// allocates nothing.
//
// A finite value gives exactly 14 characters: a sign, one digit, ".", six digits, "e", the
// exponent's sign and three exponent digits. Infinities give "+Inf" and "-Inf"; NaN gives "NaN".
//
//   0.005005 (as float)  "+5.005000e-003"      -0.5        "-5.000000e-001"
//   0                    "+0.000000e+000"      -0.0        "-0.000000e+000"
//   1                    "+1.000000e+000"      10          "+1.000000e+001"
//   9.9999999            "+1.000000e+001"      123456.789  "+1.234568e+005"
//   1e-300               "+1.000000e-300"      DBL_MAX     "+1.797693e+308"
//
// The digits are not correctly rounded. The magnitude is brought into [1, 10) by repeated
// division or multiplication by 10, a rounding increment is added, a carry to 10 is renormalized,
// and seven digits are cut off by truncation, all in double precision. So 1.0000015, held as
// 1.00000149999999998762..., still gives "+1.000002e+000". Every one of those roundings is part
// of the output, which is why this file refuses to build under fast-math, and where the compiler
// evaluates double arithmetic in a wider format (the x87 unit of 32-bit x86 without SSE2): there
// the magnitude and the digits come out of other roundings, and wrong.

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef __FAST_MATH__
#error "numberText needs exact IEEE double arithmetic; build without -ffast-math"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
// 32-bit x86 gets it from SSE2: build with -msse2 -mfpmath=sse.
#error "numberText needs double arithmetic without excess precision (FLT_EVAL_METHOD 0)"
#endif

struct NumberText {
  static constexpr std::size_t maxSize = 14;

  std::array<char, maxSize> chars{};
  std::size_t size = 0;

  [[nodiscard]] constexpr std::string_view view() const noexcept { return {chars.data(), size}; }
};

namespace numberTextDetail {

// The rounding increment: half a unit in the seventh digit, computed as 5.0 divided by 10 seven
// times. Not written as 5e-7: that literal is the double one unit in the last place below this
// one, and the increment's every bit is part of the output.
constexpr double roundingIncrement = [] {
  double h = 5.0;
  for (int i = 0; i < 7; ++i) {
    h /= 10;
  }
  return h;
}();
static_assert(std::bit_cast<std::uint64_t>(roundingIncrement) == 0x3EA0C6F7A0B5ED8E);

constexpr NumberText fromLiteral(std::string_view text) noexcept {
  NumberText out;
  for (const char c : text) {
    out.chars[out.size++] = c;
  }
  return out;
}

constexpr char digit(int d) noexcept { return static_cast<char>('0' + d); }

}  // namespace numberTextDetail

[[nodiscard]] constexpr NumberText numberText(double v) noexcept {
  using namespace numberTextDetail;

  // Not a number: the one value unequal to itself.
  if (v != v) {
    return fromLiteral("NaN");
  }
  // Infinities: only zero and the infinities equal their double, and zero is neither above nor
  // below 0. This form of the test is part of the output's rule; keep it.
  if (v + v == v && v > 0) {
    return fromLiteral("+Inf");
  }
  if (v + v == v && v < 0) {
    return fromLiteral("-Inf");
  }

  // Sign and exponent; the magnitude brought into [1, 10) and the increment added.
  char sign = '+';
  int exponent = 0;
  if (v == 0) {
    // Only the sign bit tells negative zero apart; it keeps its sign.
    if (std::bit_cast<std::uint64_t>(v) >> 63 != 0) {
      sign = '-';
    }
  } else {
    if (v < 0) {
      sign = '-';
      v = -v;
    }
    while (v >= 10) {
      ++exponent;
      v /= 10;
    }
    while (v < 1) {
      --exponent;
      v *= 10;
    }
    v = roundingIncrement + v;
    if (v >= 10) {  // carried to 10: renormalize
      ++exponent;
      v /= 10;
    }
  }

  // Seven digits, each cut off by truncation.
  std::array<char, 7> digits{};
  for (char& d : digits) {
    const int s = static_cast<int>(v);
    d = digit(s);
    v = (v - s) * 10;
  }

  // Assembly: sign, d.dddddd, "e", the exponent's sign and its three digits.
  char exponentSign = '+';
  if (exponent < 0) {
    exponentSign = '-';
    exponent = -exponent;
  }

  NumberText out;
  const auto put = [&out](char c) { out.chars[out.size++] = c; };
  put(sign);
  put(digits[0]);
  put('.');
  for (std::size_t i = 1; i < digits.size(); ++i) {
    put(digits[i]);
  }
  put('e');
  put(exponentSign);
  put(digit(exponent / 100));
  put(digit(exponent / 10 % 10));
  put(digit(exponent % 10));
  return out;
}
