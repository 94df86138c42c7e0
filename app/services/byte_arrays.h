// Building and probing the frames of the instrument protocol. Nothing here fails: an index outside the array gives a
// neutral result, so a short reply needs no guard.
#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Zeros; none for a count of 0 or less.
ByteArray BaAlloc(int count);
int BaLen(ByteView bytes);

/// The low 8 bits of `value`.
ByteArray BaOne(int value);
/// The low `count` bytes of `value`, most significant first.
ByteArray BaFromIntBE(int value, int count);
ByteArray BaFromStr(std::string_view text);
std::string BaToStr(ByteView bytes);

/// Move a growing array in, and only `tail` is copied. `tail` must then not be a part of it.
ByteArray BaConcat(ByteArray head, ByteView tail);

/// A `length` of 0 or less, or beyond the end, takes all the rest: test a length from the wire for 0 first.
ByteArray BaSlice(ByteView bytes, int offset, int length = 0);
/// Without leading blanks.
ByteArray BaTrimLeft(ByteView bytes);

int BaByteAt(ByteView bytes, int index);
bool BaByteIs(ByteView bytes, int index, int value);

/// Unsigned. Near the end, this and `BaLongBE` combine just the bytes that are left.
int BaWordBE(ByteView bytes, int index);
std::int32_t BaLongBE(ByteView bytes, int index);

/// The index of the first such byte from `start` on, or -1.
int BaFind(int start, ByteView bytes, int value);

/// The value of the leading decimal digits. It saturates.
int BaDecPrefix(ByteView bytes);

/// 0 for a character that is no hexadecimal digit.
int HexDigitVal(int character);
int BaHexDigitAt(ByteView bytes, int index);
/// The value of two hexadecimal digits; -1 when either is none, 0 for no bytes at all.
int BaHexToInt(ByteView pair);
