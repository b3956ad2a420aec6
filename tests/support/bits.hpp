#pragma once
// Values built from their bit patterns, for inputs whose every bit matters.

#include <bit>
#include <cstdint>

constexpr float floatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr double doubleFromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
constexpr std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }
