/*
 * Opens a curve stream for reading and finds the parts of an entry in it. The constructor checks
 * the header and keeps the version and the directory pointer, from which the later lookups start.
 * The table pointers are read on first need and then kept. An entry's row gives its window number,
 * for windowBlock, and its entry number, which namedEntry looks up in the directory to reach the
 * name and the first curve.
 */
#include "libs/cur/source.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace cur {
namespace {

/// A sound entry is read about once. The slack covers the reading ahead.
constexpr Offset ReadingSlack = 4 << 20;

constexpr Color StandardColors[] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
static_assert(std::size(StandardColors) == 16, "by colour number");

int readComponent(FieldReader& in)
{
    // Drops the fraction: 1.0 gives 255, and 0.5 gives 127 from 127.5.
    return platform::truncateToInt(in.read<float>() * 255);
}

}  // namespace

Source::Source(KwFile& file) : m_stream(file)
{
    m_stream.limitReading(2 * m_stream.size() + ReadingSlack);
    FieldReader in(m_stream, 0);
    require(in.text(Tag.size()) == Tag, CurStatus::BadFormat);
    // The header fields lie in this order: version, lowest reader version, directory pointer. Both
    // comparisons are also false for a NaN, so that is refused too.
    m_version = in.f64();
    require(m_version >= 0, CurStatus::BadVersion);
    require(in.f64() <= ReaderVersion, CurStatus::BadVersion);
    m_directory = in.u32();
}

FieldReader Source::follow(Offset pointer)
{
    require(pointer != 0, CurStatus::BadFormat);
    return {m_stream, pointer};
}

std::array<Offset, 2> Source::pairAt(Offset pointer)
{
    FieldReader in = follow(pointer);
    require(in.u16() >= 2, CurStatus::BadFormat);
    // Values in braces are evaluated from left to right, so the first pointer read is the first
    // returned.
    return {in.u32(), in.u32()};
}

std::string Source::withTail(const std::string& name, Offset pointer)
{
    return pointer == 0 ? name : name + follow(pointer).countedText();
}

const Tables& Source::tables()
{
    if (!m_tables) {
        const Tables read = readTables(m_stream);
        require(hasWindows() && read.Directory != 0 && read.Palette != 0 && read.Windows != 0 && read.Entries != 0,
                CurStatus::BadFormat);
        // Kept only after the checks, so that later calls can return it without repeating them.
        m_tables = read;
    }
    return *m_tables;
}

int Source::directorySize()
{
    return m_directory == 0 ? -1 : follow(m_directory).u16();
}

Offset Source::firstCurveOfRow(int row)
{
    FieldReader in = follow(rowAt(m_directory, DirectoryRowSize, row));
    in.skip(NameWidth);
    const int number = in.u16();
    const Offset firstCurve = in.u32();
    require(firstCurve != 0 || number != 0, CurStatus::BadFormat);  // The row was reserved and never filled.
    // May be 0 when the row has a number: that entry has no curves.
    return firstCurve;
}

int Source::directoryRowOf(int entry, int rowCount)
{
    // In version 1 the entry is the row itself. Otherwise the row is searched by its number, and
    // the first match counts.
    if (m_version == 1) {
        require(entry >= 0 && entry < rowCount, CurStatus::BadFormat);
        return entry;
    }
    const int number = hasWindows() ? entryRow(entry).EntryNumber : entry;
    require(number <= rowCount, CurStatus::BadFormat);
    FieldReader in = follow(rowAt(m_directory, DirectoryRowSize, 0));
    for (int row = 0; row < rowCount; ++row) {
        in.skip(NameWidth);
        if (in.u16() == number)
            return row;
        // Together with the name and the number this makes one whole row, so the reader stands at
        // the next one.
        in.skip(PointerSize);
    }
    fail(CurStatus::BadFormat);
}

NamedEntry Source::namedEntry(int entry)
{
    const int rowCount = follow(m_directory).u16();
    const int row = directoryRowOf(entry, rowCount);
    const std::string name = follow(rowAt(m_directory, DirectoryRowSize, row)).paddedText(NameWidth);
    const Offset tail = hasWindows() ? follow(nameTailAt(m_directory, rowCount, row)).u32() : 0;
    return {withTail(name, tail), firstCurveOfRow(row)};
}

int Source::entryCount()
{
    return follow(tables().Entries).u16();
}

EntryRow Source::entryRow(int entry)
{
    require(entry >= 0 && entry < entryCount(), CurStatus::BadFormat);
    FieldReader in = follow(rowAt(tables().Entries, EntryRowSize, entry));
    // EntryWriter puts 2 + 4 + 2 bytes here, before the pointer to the views.
    in.skip(8);
    return {in.u32(), in.u16(), in.u16()};
}

Offset Source::windowBlock(int windowNumber)
{
    FieldReader in = follow(tables().Windows);
    for (int rows = in.u16(); rows > 0; --rows) {
        const int number = in.u16();
        const Offset block = in.u32();
        if (number == windowNumber)
            return block;
    }
    fail(CurStatus::BadFormat);
}

std::vector<Color> Source::palette()
{
    FieldReader head = follow(tables().Palette);
    const auto kind = head.read<PaletteKind>();
    if (kind == PaletteKind::Standard)
        return {std::begin(StandardColors), std::end(StandardColors)};
    require(kind == PaletteKind::Stored, CurStatus::BadPalette);

    FieldReader in = follow(head.u32());
    std::vector<Color> colors;
    for (int count = in.u16(); count > 0; --count) {
        // Red and green are read in statements of their own, since the order in which arguments
        // are evaluated is not fixed.
        const int red = readComponent(in);
        const int green = readComponent(in);
        colors.push_back(RgbColor(red, green, readComponent(in)));
    }
    return colors;
}

double readReal(FieldReader& in)
{
    const double value = in.f64();
    return std::isfinite(value) ? value : 0;
}

int blockCountOf(std::uint32_t kind, const std::array<std::uint32_t, 3>& kinds)
{
    const auto found = std::ranges::find(kinds, kind);
    // The second kind is at distance 1 and gives 2, which leaves 0 free for no match.
    return found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin()) + 1;
}

}  // namespace cur
