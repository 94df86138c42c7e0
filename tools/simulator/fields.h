// The forms that numbers take on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace simulator {

std::string bytes(std::initializer_list<int> values);

/// The low `size` bytes of `value`, the most significant first.
std::string bigEndian(std::int64_t value, int size);
std::size_t readBigEndian(std::string_view field);

/// A 16-bit mantissa and an 8-bit power of ten.
std::string decimalReal(double value);

/// The sum of the bytes, modulo 256.
char checkByte(std::string_view data);

/// "007".
std::string padded(int value, std::size_t digits);

/// "230.10", whatever the locale.
std::string fixed(double value, int decimals);

}  // namespace simulator
