// The four formats in which the instruments send their screens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace simulator {

struct Timestamp {
    int year = 2024;
    int month = 3;
    int day = 15;
    int hour = 10;
    int minute = 30;
    int second = 45;
};

/// Entries are 0xRRGGBB.
using Palette = std::array<std::uint32_t, 96>;

/// Monochrome screens are 240 x 240 with the pixels 0 (paper), 1 (grey) and 2 (ink). Colour screens are 320 x 240 with
/// palette indexes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels = {};  ///< Row by row from the top.
    std::array<Palette, 2> palettes = {};   ///< For colour, and for black and white.
    Timestamp time = {};

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

/// A printer stream of 30 bands. Grey prints as ink.
std::string encodePrinterStream(const Picture& picture);

/// The compressed dump. It has a second plane if any pixel is grey.
std::string encodeCompressed(const Picture& picture);

std::string encodePng(const Picture& picture);
std::string encodeRunLength(const Picture& picture);

}  // namespace simulator
