// kw47gen: what the program and all other libraries share. Blocks, files, the serial port and the save dialog have
// headers of their own; the last is not included here, because it needs the toolkit.
#pragma once

#include "kw47/com_port.h"
#include "kw47/elements.h"
#include "kw47/export.h"
#include "kw47/kw_file.h"
#include "platform/bytes.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Fields as the instruments send them: high byte first, whichever order the reader or writer has. A real takes three
// bytes: a signed 16-bit mantissa and a signed power of ten.

KW47_EXPORT(gen, GetUnsigned1Byte, int(platform::ByteReader& in));
KW47_EXPORT(gen, GetSigned1Byte, int(platform::ByteReader& in));
KW47_EXPORT(gen, GetUnsigned2Byte, int(platform::ByteReader& in));
KW47_EXPORT(gen, GetSigned2Byte, int(platform::ByteReader& in));
KW47_EXPORT(gen, GetUnsigned4Byte, std::uint32_t(platform::ByteReader& in));
/// A real as "1234E-3".
KW47_EXPORT(gen, GetFloatString, std::string(platform::ByteReader& in));
KW47_EXPORT(gen, GetDouble, double(platform::ByteReader& in));
KW47_EXPORT(gen, GetDigits, std::string(platform::ByteReader& in, int count));
KW47_EXPORT(gen, SetUnsigned1Byte, void(platform::ByteWriter& out, int value));
KW47_EXPORT(gen, SetUnsigned2Byte, void(platform::ByteWriter& out, int value));

// The field at the start of `bytes`. Bytes that are missing count as 0.
KW47_EXPORT(gen, GenBinStrToSingle, float(ByteView bytes));
KW47_EXPORT(gen, GenBinStrToUlong, std::uint32_t(ByteView bytes));
KW47_EXPORT(gen, GenBinStrToUint, int(ByteView bytes));
KW47_EXPORT(gen, GenBinStrToByte, int(ByteView bytes));

/// In place of a decimal exponent: none is known.
inline constexpr int ExponentUnset = 0x7FFF;

/// "1,23457E+03": down to the digit of 10^`exponent`, or with six decimals for `ExponentUnset`. It always holds the
/// decimal character, as in "-2,E+00", and has at most 48 characters.
KW47_EXPORT(gen, GenDataFormat, std::string(double value, int exponent, char decimal));

// Day numbers count days since 30 December 1899, with the time of day as their fraction.

KW47_EXPORT(gen, CDTTD, double(int day, int month, int year, int hour, int minute, int second));

/// "2024/03/17" and "14:05:09", with any one character between the numbers. Years 0 to 79 mean 2000 to 2079, and 80 to
/// 99 mean 1980 to 1999.
KW47_EXPORT(gen, GenStrToDateC, double(std::string_view date, std::string_view time));
KW47_EXPORT(gen, GenStrToDate, double(std::string_view date, std::string_view time));

/// "17-03-2024,14:05:09", where the seconds may be missing.
KW47_EXPORT(gen, GenPngStrToDateC, double(std::string_view text));

// The same under every locale. Day numbers are limited to day 0 and the end of the year 9999.
KW47_EXPORT(gen, GenDateShortDate, std::string(double day));  ///< "03/17/24"
KW47_EXPORT(gen, GenDateLongTime, std::string(double day));   ///< "14:05:09"
KW47_EXPORT(gen, GenDate_HHMMSS, std::string(double day));
KW47_EXPORT(gen, GenDate_YYYYMMDD, std::string(double day));

struct CalendarTime {
    int Year = 0;
    int Month = 0;  ///< from 1
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const CalendarTime&) const = default;
};

/// When the file was last changed, in local time. 0, or -1 with `time` left as it is.
KW47_EXPORT(gen, GenFileDateAndTime, int(const std::filesystem::path& path, CalendarTime& time));

// Small utilities.

/// In the bytes of the file system. Joined in this order they are the path again.
struct PathParts {
    std::string Drive;   ///< always empty
    std::string Folder;  ///< with its last separator
    std::string Name;
    std::string Extension;  ///< with its dot
};

KW47_EXPORT(gen, GenSplitPath, PathParts(const std::filesystem::path& path));

/// Handles the events that are waiting, and tells whether there were any. Never blocks.
KW47_EXPORT(gen, DoEvents, bool());

/// The low byte with its bits in reverse order.
KW47_EXPORT(gen, SwapBits, int(int byte));

/// The least power of two that is not below `n`; 0 when `n` is negative or above 2^30.
KW47_EXPORT(gen, GenPower2GE, int(int n));

/// The nearest multiple of `step`, halves away from zero. A negative step turns the sign; a step of 0 gives 0.
KW47_EXPORT(gen, GenMultiple, double(double value, double step));

KW47_EXPORT(gen, LongsMin, std::int32_t(std::int32_t a, std::int32_t b));

// Between texts that know their length and texts that end with a NUL.

/// Windows-1252 bytes, or the wide form.
using ProgramString = std::variant<std::string, std::u16string>;

/// The text in Windows-1252. It is cut to fit `buffer`; with an empty buffer it is allocated, for `CstrFree` to free.
KW47_EXPORT(gen, BtoCstr, char*(const ProgramString& text, std::span<char> buffer));
KW47_EXPORT(gen, CstrFree, void(const char* text));

// A null text is empty. The result also replaces `target`, if there is one.
KW47_EXPORT(gen, CtoBstr, ProgramString(const char* text, ProgramString* target, bool wide));
KW47_EXPORT(gen, CtoBstrLen, ProgramString(const char* text, ProgramString* target, int length, bool wide));
