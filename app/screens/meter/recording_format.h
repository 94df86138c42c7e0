// The constants of recording files. docs/recording-files.md describes the format.
#pragma once

#include <string_view>

inline constexpr std::string_view KwrSignature = "KW.KWR ";

/// Follows the signature twice.
inline constexpr int KwrFormatByte = 1;

inline constexpr int KwrOneWindowLayout = 1;

enum class KwrTag {
    XUnitValue = 1,
    YUnitValue = 2,
    LevelShift = 3,
    LevelDivisor = 4,
    XOrigin = 5,
    YOffset = 6,
    Date = 7,
    End = 8,
    FirstChannel = 9,
    Sample1 = 11,  ///< the number is that of the level's bytes
    Sample2 = 12,
    Sample3 = 13,
    Sample4 = 14,
    Gap = 15,
    Name = 16,
    YUnit = 17,
    XDigits = 18,
    YDigits = 19,
};
