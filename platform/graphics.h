// The plain values of drawing. They appear in records, so this header needs no toolkit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

/// 0x00BBGGRR, as stored in files and settings. 0x800000nn stands for colour nn of the desktop's theme.
using Color = std::uint32_t;

constexpr Color RgbColor(int red, int green, int blue)
{
    return static_cast<Color>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr int RedOf(Color color)
{
    return static_cast<int>(color & 0xFF);
}

constexpr int GreenOf(Color color)
{
    return static_cast<int>(color >> 8 & 0xFF);
}

constexpr int BlueOf(Color color)
{
    return static_cast<int>(color >> 16 & 0xFF);
}

inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color NoColor = 0xFFFFFFFF;

/// The unit of stored placements and of the language library's corrections.
inline constexpr int TwipsPerPixel = 15;

struct Point {
    int X = 0;
    int Y = 0;

    bool operator==(const Point&) const = default;
};

/// All four edges belong to the rectangle.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int width() const { return Right - Left + 1; }
    constexpr int height() const { return Bottom - Top + 1; }
    constexpr bool empty() const { return Right < Left || Bottom < Top; }
    constexpr bool contains(Point p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }

    constexpr Rect intersected(const Rect& other) const
    {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }

    bool operator==(const Rect&) const = default;
};

struct FontSpec {
    std::string Name = "MS Sans Serif";
    float Size = 8.25F;  ///< points
    bool Bold = false;
    bool Italic = false;

    bool operator==(const FontSpec&) const = default;
};
