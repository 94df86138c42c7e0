// The constants of a curve stream that its reader and its writer share.
#pragma once

#include "kw47/cur.h"
#include "kw47/gen.h"
#include "libs/stream.h"

#include <array>
#include <bit>
#include <string_view>

namespace cur {

using namespace formats;

static_assert(std::endian::native == std::endian::little, "Samples go between memory and file as they are.");

inline constexpr std::string_view Tag = "CUR_";
inline constexpr double WrittenVersion = 10;
/// The oldest reader that understands what we write, and the newest that a stream may ask for.
inline constexpr double ReaderVersion = 9;

inline constexpr std::string_view Producer = "Mervalind";
inline constexpr int ProducerWidth = 16;
inline constexpr int NameWidth = 12;

// Each table begins with its number of rows.
inline constexpr int CountSize = 2;
inline constexpr int PointerSize = 4;
inline constexpr int WindowRowSize = 6;
inline constexpr int EntryRowSize = 16;
inline constexpr int DirectoryRowSize = 18;

/// Where the header says that the tables are.
struct Tables {
    Offset Directory = 0;
    Offset Palette = 0;
    Offset Windows = 0;
    Offset Entries = 0;
};

inline Tables readTables(Stream& stream)
{
    FieldReader in(stream, 20);
    const Offset directory = in.u32();
    in.skip(2 * PointerSize);
    return {directory, in.u32(), in.u32(), in.u32()};
}

constexpr Offset rowAt(Offset table, int rowSize, int row)
{
    return table + CountSize + Offset{rowSize} * row;
}

/// The pointers to the tails of the names follow the last row of the directory.
constexpr Offset nameTailAt(Offset directory, int rowCount, int row)
{
    return rowAt(directory, DirectoryRowSize, rowCount) + Offset{PointerSize} * row;
}

enum WindowFlag { DescrShown = 1, TableShown = 2, CursorsShown = 4, AllYScalesShown = 8, SingleCurveShown = 16 };

enum class PaletteKind : std::uint8_t { Standard = 0, Stored = 1 };

/// The blocks that a curve may have.
inline constexpr std::size_t MostBlocks = std::tuple_size_v<decltype(WaveDataRecord::Blocks)>;

// The kinds of curve, for one, two and three blocks.
inline constexpr auto WaveKinds = std::to_array<std::uint32_t>({1, 2, 8});
inline constexpr auto SpectrumKinds = std::to_array<std::uint32_t>({4, 6, 12});
static_assert(WaveKinds.size() == MostBlocks && SpectrumKinds.size() == MostBlocks);

// The roles of axes: x, and the levels of each block.
inline constexpr int RoleX = 1;
inline constexpr auto LevelRoles = std::to_array({2, 4, 8});
static_assert(LevelRoles.size() == MostBlocks);

/// Stored edges span this many divisions, whatever the curve has.
inline constexpr int StoredXDivisions = 10;
inline constexpr int StoredYDivisions = 8;

inline constexpr int FitPendingCode = 21;
inline constexpr int FittedCode = 10;
inline constexpr int DefaultTitleState = 1;
inline constexpr int CustomTitleState = 2;
inline constexpr int UprightTitleFlag = 4;
inline constexpr int SampleFormat = 1;

/// The bits of a curve's source class, which are stored in the upper byte of its flags.
inline constexpr int SourceClassBits = 4 | 8 | 16;

/// The grid lines at both ends of an axis, as a stream stores a scale.
struct Edges {
    double Low = 0;
    double High = 0;
};

/// Of a trace or of a curve.
Edges xEdgesOf(const auto& scales)
{
    return {scales.XStart, scales.XStart + StoredXDivisions * scales.XPerDiv};
}

Edges yEdgesOf(const auto& scales)
{
    const double half = StoredYDivisions * scales.YPerDiv / 2;
    return {scales.YCentre - half, scales.YCentre + half};
}

/// `Real` is float for the streams up to version 3, whose writers worked out the scales in single precision.
template <typename Real = double>
void setXEdges(auto& scales, Edges edges)
{
    const auto low = static_cast<Real>(edges.Low);
    const auto high = static_cast<Real>(edges.High);
    scales.XStart = edges.Low;
    scales.XPerDiv = (high - low) / StoredXDivisions;
}

template <typename Real = double>
void setYEdges(auto& scales, Edges edges)
{
    const auto low = static_cast<Real>(edges.Low);
    const auto high = static_cast<Real>(edges.High);
    scales.YCentre = (high - low) / 2 + low;
    scales.YPerDiv = (high - low) / StoredYDivisions;
}

inline void advance(std::int32_t& progress, int units)
{
    progress += units;
    DoEvents();
}

}  // namespace cur
