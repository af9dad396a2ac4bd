#pragma once
// What the game may assume about the processors it runs on (the phone's 64-bit Arm,
// and x86-64 where it is built and tested), checked at compile time, and the helpers
// for what differs between them.
//
// Both are LP64 and little-endian with IEEE 754 floats. They differ in the
// signedness of plain `char` (and `wchar_t`): signed on x86-64, unsigned on aarch64.
// Code that looks at the value of a byte of text or of a buffer therefore reads it
// through ByteValue, never as a plain char. Values written to files or the network
// byte by byte go through StoreLittleEndian/LoadLittleEndian, so their form is fixed
// by the format and not by whatever copying the memory would give. Stored and sent
// values use the fixed-width types (std::int32_t, std::int64_t...), not int or long.
// `long double` differs too (80-bit on x86-64, 128-bit in software on aarch64): the
// game does not use it.

#include <bit>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace engine {

static_assert(CHAR_BIT == 8, "bytes are 8 bits");
static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(long long) == 8,
              "short, int and long long are 16, 32 and 64 bits");
static_assert(sizeof(long) == 8 && sizeof(void*) == 8 && sizeof(std::size_t) == 8,
              "64-bit (LP64) targets only");
static_assert(std::endian::native == std::endian::little, "little-endian targets only");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4 &&
                  std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "float and double are IEEE 754 single and double precision");
// Deliberately not asserted: std::numeric_limits<char>::is_signed differs.

// The value 0..255 of one byte held in a char, the same on every processor.
constexpr std::uint8_t ByteValue(char c) { return static_cast<std::uint8_t>(c); }

// Writes `value` to out[0..sizeof(T)) least significant byte first.
template <std::unsigned_integral T>
constexpr void StoreLittleEndian(T value, std::uint8_t* out) {
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Reads a value written by StoreLittleEndian from in[0..sizeof(T)).
template <std::unsigned_integral T>
constexpr T LoadLittleEndian(const std::uint8_t* in) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value = static_cast<T>(value | static_cast<T>(in[i]) << (8 * i));
  }
  return value;
}

}  // namespace engine
