/*
 * Encodes a screen picture in four formats: a printer stream, compressed bit planes, PNG and a
 * run-length record. Each encoder reads the picture without changing it and returns the complete
 * bytes. Pixels are small numbers that select a shade or a palette color. The printer stream and
 * the planes pack their bits through `BitWriter`, while PNG leaves the compression to zlib.
 */
#include "tools/simulator/screen_formats.h"

#include "tools/simulator/fields.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

namespace simulator {
namespace {

using namespace std::string_literals;

constexpr std::uint8_t Grey = 1;
constexpr std::uint8_t Ink = 2;

class BitWriter {
public:
    // Writes the highest of the `width` bits first and fills each byte from its top bit. `put(5,
    // 3)` into an empty writer gives 0xA0, and unused bits of the last byte stay zero.
    void put(int value, int width)
    {
        for (int bit = width - 1; bit >= 0; --bit, ++m_count) {
            if (m_count % 8 == 0)
                m_bytes += '\0';
            m_bytes.back() = static_cast<char>(m_bytes.back() | (value >> bit & 1) << (7 - m_count % 8));
        }
    }

    const std::string& result() const { return m_bytes; }

private:
    std::string m_bytes;
    int m_count = 0;
};

/// Clear and set runs take turns. They follow the columns from the bottom up and go on in the next column.
std::string encodePlane(const Picture& picture, std::uint8_t shade)
{
    constexpr int ClearWidth = 7;
    constexpr int SetWidth = 3;
    // The eleven bytes written before the runs, including the length field itself, which counts
    // them too.
    constexpr int HeaderSize = 11;

    const int total = picture.width * picture.height;
    const auto isSet = [&](int position) {
        // Turns a running position into a column and a row. With a height of 240, position 0 is
        // the bottom pixel of column 0 and position 240 the bottom pixel of column 1.
        return picture.at(position / picture.height, picture.height - 1 - position % picture.height) == shade;
    };
    BitWriter runs;
    bool set = false;
    for (int position = 0; position < total; set = !set) {
        const int width = set ? SetWidth : ClearWidth;
        int length = 0;
        // A run ends when its length field is full, at 127 clear or 7 set pixels. The other kind
        // then follows with length 0 and the run goes on: ten set pixels become 7, 0, 3. A plane
        // that starts with a set pixel likewise opens with a clear run of 0.
        for (; length < (1 << width) - 1 && position < total && isSet(position) == set; ++position)
            ++length;
        runs.put(length, width);
    }
    return bytes({0, 0}) + bigEndian(HeaderSize + std::ssize(runs.result()), 2) +
           bytes({0, SetWidth, 0, 0, ClearWidth, 0, 0}) + runs.result();
}

const Bytef* zlibBytes(std::string_view data)
{
    return reinterpret_cast<const Bytef*>(data.data());
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    // The checksum covers the type and the data, while the length in front counts the data alone.
    const auto sum = static_cast<std::int64_t>(crc32_z(0, zlibBytes(body), body.size()));
    return bigEndian(std::ssize(data), 4) + body + bigEndian(sum, 4);
}

std::string deflated(const std::string& data)
{
    // The bound is the worst case for this input, so the output always has room. `compress` then
    // lowers `size` to what it used, and the string is cut to that.
    uLongf size = compressBound(data.size());
    std::string result(size, '\0');
    compress(reinterpret_cast<Bytef*>(result.data()), &size, zlibBytes(data), data.size());
    result.resize(size);
    return result;
}

/// How many pixels from `start` on equal those `distance` pixels before them.
std::size_t matchLength(const Picture& picture, std::size_t start, std::size_t distance, std::size_t limit)
{
    const std::uint8_t* pixels = picture.pixels.data();
    const std::size_t end = std::min(picture.pixels.size(), start + limit);
    std::size_t index = start;
    while (index < end && pixels[index] == pixels[index - distance])
        ++index;
    return index - start;
}

std::string encodeRuns(const Picture& picture)
{
    constexpr std::size_t ShortestRun = 2;
    // The length byte holds the length less 2, so 255 stands for 257.
    constexpr std::size_t LongestRun = 257;
    constexpr std::size_t FarthestRow = 32;

    const auto width = static_cast<std::size_t>(picture.width);
    std::string code;
    for (std::size_t index = 0; index < picture.pixels.size();) {
        const int pixel = picture.pixels[index];
        // Color runs lead with 0x80 plus the pixel, and copies from 1 to 32 rows above with 0xFF
        // down to 0xE0. Pixels must therefore stay below 0x60, or the two could not be told apart.
        int lead = 0x80 + pixel;
        std::size_t length = 1 + matchLength(picture, index + 1, 1, LongestRun - 1);
        for (std::size_t rows = 1; rows <= FarthestRow && rows * width <= index && length < LongestRun; ++rows) {
            // Only a longer match replaces the current choice, so on a tie the color run wins, and
            // then the nearest row. 40 pixels equal to those three rows above become 0xFD 0x26.
            if (const std::size_t copied = matchLength(picture, index, rows * width, LongestRun); copied > length) {
                lead = 0x100 - static_cast<int>(rows);
                length = copied;
            }
        }
        // A pixel that starts no run is written as itself, in one byte instead of two.
        code += length < ShortestRun ? bytes({pixel}) : bytes({lead, static_cast<int>(length - ShortestRun)});
        index += length;
    }
    return code;
}

}  // namespace

std::string encodePrinterStream(const Picture& picture)
{
    constexpr int Escape = 0x1B;
    // Each band is eight rows, one byte per column with the top pixel in the highest bit. The
    // inner loop reads all eight rows, so the height has to be a multiple of eight.
    constexpr int BandHeight = 8;

    std::string stream = bytes({Escape, '@', Escape, 'A', BandHeight});
    for (int top = 0; top < picture.height; top += BandHeight) {
        // The column count goes low byte first: 640 becomes 0x80 0x02.
        stream += bytes({Escape, '*', 0, picture.width & 0xFF, picture.width >> 8});
        BitWriter columns;
        for (int x = 0; x < picture.width; ++x) {
            for (int y = top; y < top + BandHeight; ++y)
                columns.put(picture.at(x, y) != 0 ? 1 : 0, 1);
        }
        stream += columns.result() + "\r\n";
    }
    return stream + bytes({Escape, '@'});
}

std::string encodeCompressed(const Picture& picture)
{
    constexpr std::size_t UnusedHeaderSize = 46;

    // The grey plane is left out when no pixel needs it, and the plane count in the header must
    // agree with that. Height and width take one byte each, so neither may exceed 255.
    const bool hasGrey = std::ranges::count(picture.pixels, Grey) > 0;
    return std::string(UnusedHeaderSize, '\0') + bytes({picture.height, picture.width, hasGrey ? 2 : 1, 0, 0, 0}) +
           encodePlane(picture, Ink) + (hasGrey ? encodePlane(picture, Grey) : "");
}

std::string encodePng(const Picture& picture)
{
    constexpr int BitDepth = 8;
    constexpr int PaletteColor = 3;

    std::string palette;
    for (const Palette& colors : picture.palettes) {
        for (const std::uint32_t color : colors)
            palette += bigEndian(color, 3);
    }
    std::string rows;
    // PNG wants a filter byte before each row, and 0 means unfiltered. The pixel count must be a
    // whole multiple of the width, or the iterator would step over the end.
    for (auto row = picture.pixels.begin(); row != picture.pixels.end(); row += picture.width)
        rows.append(1, '\0').append(row, row + picture.width);

    const Timestamp& time = picture.time;
    const std::string created = padded(time.day, 2) + '-' + padded(time.month, 2) + '-' + padded(time.year, 4) + ',' +
                                padded(time.hour, 2) + ':' + padded(time.minute, 2) + ':' + padded(time.second, 2);
    const std::string header =
        bigEndian(picture.width, 4) + bigEndian(picture.height, 4) + bytes({BitDepth, PaletteColor, 0, 0, 0});
    // The palette has to come before the image data. The `s` suffix keeps the NUL that separates
    // the keyword from its text; a plain literal would lose it.
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) + pngChunk("PLTE", palette) +
           pngChunk("tEXt", "Creation Time\0"s + created) + pngChunk("IDAT", deflated(rows)) + pngChunk("IEND", "");
}

std::string encodeRunLength(const Picture& picture)
{
    const Timestamp& time = picture.time;
    std::string record =
        "QBRLE2D\0"s + bigEndian(time.year, 2) + bytes({time.month, time.day, time.hour, time.minute, time.second});
    for (const Palette& colors : picture.palettes) {
        for (const std::uint32_t color : colors) {
            const std::string rgb = bigEndian(color, 3);
            // Colors are stored lowest byte first here, unlike in the PNG palette: 0x112233
            // becomes 33 22 11.
            record.append(rgb.rbegin(), rgb.rend());
        }
    }
    return record + encodeRuns(picture);
}

}  // namespace simulator
