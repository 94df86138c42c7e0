// The record that keeps what a window looked like. Each setter rewrites it whole.
#include "libs/kws/records.h"

#include <algorithm>

using namespace kws;
using platform::ByteReader;

namespace {

// Bits of one stored field, so the values must stay as they are: a maximized window with its
// description shown has 1 + 4 = 5.
enum Flag { DescrShown = 1, Minimized = 2, Maximized = 4, TableShown = 8 };

using Palette = std::array<Color, PaletteSize>;

struct KwsPalettes {
    int Count = 0;
    int Shown = 0;
    std::array<Palette, 2> Colors = {};
};

// One form for the layouts of all versions. The defaults stand for what an older layout does not
// store, and for a record that does not exist yet.
struct KwsWindowRecord {
    WindowPlacement Placement = {.Left = 0, .Top = 0};
    int Flags = 0;
    KwsColors Colors = {};
    KwsPalettes Palettes;
    std::string Caption;
    int Frame = 0;
    int LinkId = 0;

    bool has(Flag flag) const { return (Flags & flag) != 0; }
    // Leaves the other bits alone: clearing Maximized in 5 gives 5 & ~4 = 1.
    void set(Flag flag, bool on) { Flags = on ? Flags | flag : Flags & ~flag; }
};

// `Stored` decides width and sign: the bytes of 0xFFF0 become 65520 as std::uint16_t, but -16 as
// std::int16_t. The order of the pointers is the order of the fields in the record.
template <typename Stored>
void readInto(ByteReader& in, std::initializer_list<int*> fields)
{
    for (int* field : fields)
        *field = in.read<Stored>();
}

void readColors(ByteReader& in, std::span<Color> colors)
{
    for (Color& color : colors)
        color = in.u32();
}

/// Only version 0 goes by the stored length.
std::string readCaption(ByteReader& in, int version)
{
    // The field is taken at its full width whatever the length says, so that the reader stands at
    // the next field afterwards. In version 0 a length of 3 turns "ABCDE" into "ABC"; later
    // versions end at the first NUL, or at the full width if there is none.
    const std::size_t length = in.u16();
    const std::string_view field = in.takeText(CaptionWidth).substr(0, version == 0 ? length : CaptionWidth);
    return std::string(field.substr(0, field.find('\0')));
}

/// What is missing or too short keeps its default.
KwsWindowRecord readVersion0(Records& records)
{
    KwsWindowRecord window;
    WindowPlacement& place = window.Placement;
    if (const auto record = records.find(Tag::OldWindow)) {
        const ByteArray body = records.bodyOf(*record);
        ByteReader in(body);
        readInto<std::uint16_t>(in, {&place.Left, &place.Top, &place.GraphWidth, &place.GraphHeight});
        // This layout has three colors; the last of the window's colors keeps its default.
        readColors(in, std::span(window.Colors).first(3));
        window.Flags = in.u16();
        window.Caption = readCaption(in, 0);
    }
    // The outer size of the window has a record of its own here, and either record may be absent
    // without the other.
    if (const auto record = records.find(Tag::OldWindowSize)) {
        const ByteArray body = records.bodyOf(*record);
        ByteReader in(body);
        readInto<std::uint16_t>(in, {&place.Width, &place.Height});
    }
    return window;
}

void readVersion1Or2(ByteReader& in, int version, KwsWindowRecord& window)
{
    WindowPlacement& place = window.Placement;
    // Flags stand between the window's size and that of the graph, and all seven fields are signed
    // 16-bit numbers.
    readInto<std::int16_t>(in, {&place.Left, &place.Top, &place.Width, &place.Height, &window.Flags, &place.GraphWidth,
                                &place.GraphHeight});
    // Version 1 stores no second color, so that one becomes 0. The braces guarantee that the three
    // reads run from left to right.
    if (version == 1)
        window.Colors = {in.u32(), 0, in.u32(), in.u32()};
    else
        readColors(in, window.Colors);
    window.Caption = readCaption(in, version);
}

/// The caller uses count and number as indexes.
void readPalettes(ByteReader& in, KwsPalettes& palettes)
{
    const int count = in.u16();
    const int shown = in.u16();
    // A count of 3 becomes 0, which means no palettes, and a shown number of 2 becomes 0, the
    // first one. Both palettes are read even then, because the caption follows them.
    palettes.Count = count <= 2 ? count : 0;
    palettes.Shown = shown <= 1 ? shown : 0;
    for (auto& palette : palettes.Colors)
        readColors(in, palette);
}

// The two versions differ only in the palettes, which version 4 has between colors and caption.
// For version 3 their count stays 0.
void readVersion3Or4(ByteReader& in, int version, KwsWindowRecord& window)
{
    WindowPlacement& place = window.Placement;
    readInto<std::int32_t>(in, {&place.Left, &place.Top, &place.Width, &place.Height});
    window.Flags = in.u16();
    readInto<std::int32_t>(in, {&place.GraphWidth, &place.GraphHeight, &place.DefGraphWidth, &place.DefGraphHeight});
    readColors(in, window.Colors);
    if (version == 4)
        readPalettes(in, window.Palettes);
    window.Caption = readCaption(in, version);
    // The frame is signed and the link is not, though both are written with u16: 65535 comes back
    // as -1 here, and as 65535 for the link.
    window.Frame = in.i16();
    window.LinkId = in.u16();
}

KwsWindowRecord readWindow(Records& records)
{
    require(records.state().SectionIndex >= 0, KwsStatus::Absent);
    if (records.version() == 0)
        return readVersion0(records);
    const ByteArray body = records.read(Tag::Window);
    ByteReader in(body);
    KwsWindowRecord window;
    (records.version() <= 2 ? readVersion1Or2 : readVersion3Or4)(in, records.version(), window);
    // Checked once, after the last field: a body that was too short fails here, and no partly
    // filled window gets out. Bytes left over are ignored.
    require(in.ok(), KwsStatus::ReadError);
    return window;
}

// The order and widths must match what readVersion3Or4 reads for version 4; a field changed here
// has to change there too.
void writeWindow(Records& records, const KwsWindowRecord& window)
{
    const WindowPlacement& place = window.Placement;
    platform::ByteWriter out;
    out.u32(place.Left).u32(place.Top).u32(place.Width).u32(place.Height).u16(window.Flags);
    out.u32(place.GraphWidth).u32(place.GraphHeight).u32(place.DefGraphWidth).u32(place.DefGraphHeight);
    for (const Color color : window.Colors)
        out.u32(color);
    out.u16(window.Palettes.Count).u16(window.Palettes.Shown);
    for (const auto& palette : window.Palettes.Colors) {
        for (const Color color : palette)
            out.u32(color);
    }
    // The stored length is the full width, whatever the caption has. Zeros fill a shorter one and
    // a longer one is cut, so the caption's end is found by its first NUL.
    putPaddedText(out.u16(CaptionWidth), window.Caption, CaptionWidth);
    out.u16(window.Frame).u16(window.LinkId);
    require(std::ssize(out.bytes()) == WindowLength, KwsStatus::WriteError);  // what a reader takes at most
    records.write(Tag::Window, out.bytes());
}

// The block stays locked until the copy is done, as the temporary lives to the end of the
// statement. Colors that the block does not supply remain 0.
Palette paletteIn(ElemBlock block)
{
    Palette palette = {};
    std::ranges::copy(LockedElems<const Color>(block, PaletteSize).span(), palette.begin());
    return palette;
}

// A view into `palette`, which must outlive it.
ByteView bytesOf(const Palette& palette)
{
    return {reinterpret_cast<const std::uint8_t*>(palette.data()), sizeof(palette)};
}

// Reads the record, changes it and writes it back, so that one setter keeps what the others
// stored. If reading fails, nothing is written.
KwsStatus change(KwFile& file, auto&& modify)
{
    return withRecords(file, [&](Records& records) {
        KwsWindowRecord window = records.find(Tag::Window) ? readWindow(records) : KwsWindowRecord();
        modify(window);
        writeWindow(records, window);
    });
}

// `value` has a type of its own, which lets a std::string_view go into the std::string of the
// caption.
template <typename Field>
KwsStatus save(KwFile& file, Field KwsWindowRecord::* field, const auto& value)
{
    return change(file, [&](KwsWindowRecord& window) { window.*field = value; });
}

// `value` is assigned after the whole record has been read, so a failed read leaves it as it was.
template <typename Field>
KwsStatus load(KwFile& file, Field KwsWindowRecord::* field, Field& value)
{
    return withRecords(file, [&](Records& records) { value = readWindow(records).*field; });
}

KwsStatus saveFlag(KwFile& file, Flag flag, bool on)
{
    return change(file, [&](KwsWindowRecord& window) { window.set(flag, on); });
}

KwsStatus loadFlag(KwFile& file, Flag flag, bool& on)
{
    return withRecords(file, [&](Records& records) { on = readWindow(records).has(flag); });
}

}  // namespace

KwsStatus KwsSvCaption(KwFile& file, std::string_view caption)
{
    return save(file, &KwsWindowRecord::Caption, caption);
}

KwsStatus KwsRdCaption(KwFile& file, std::string& caption)
{
    return load(file, &KwsWindowRecord::Caption, caption);
}

KwsStatus KwsSvColors(KwFile& file, const KwsColors& colors)
{
    return save(file, &KwsWindowRecord::Colors, colors);
}

KwsStatus KwsRdColors(KwFile& file, KwsColors& colors)
{
    return load(file, &KwsWindowRecord::Colors, colors);
}

KwsStatus KwsSvPalettes(KwFile& file, const ScreenWindowRecord& screen)
{
    return change(file, [&](KwsWindowRecord& window) {
        window.Palettes.Count = screen.PaletteCount;
        window.Palettes.Shown = screen.PalNr;
        // With a count of 0 the colors stored earlier stay in the record; the count alone says
        // that they do not apply.
        if (screen.PaletteCount > 0)
            window.Palettes.Colors = {paletteIn(screen.PaletteBlock1), paletteIn(screen.PaletteBlock2)};
    });
}

KwsStatus KwsRdPalettes(KwFile& file, ScreenWindowRecord& screen)
{
    return withRecords(file, [&](Records& records) {
        const KwsPalettes palettes = readWindow(records).Palettes;
        // Without palettes the caller's blocks are not touched. With a count of 1 both are still
        // filled.
        if (palettes.Count > 0) {
            fillBlock(screen.PaletteBlock1, bytesOf(palettes.Colors[0]));
            fillBlock(screen.PaletteBlock2, bytesOf(palettes.Colors[1]));
        }
        screen.PaletteCount = palettes.Count;
        screen.PalNr = palettes.Shown;
    });
}

KwsStatus KwsSvWinPos(KwFile& file, const WindowPlacement& placement)
{
    return save(file, &KwsWindowRecord::Placement, placement);
}

KwsStatus KwsRdWinPos(KwFile& file, WindowPlacement& placement)
{
    return withRecords(file, [&](Records& records) {
        placement = readWindow(records).Placement;
        if (records.version() < 3) {  // These were the only default sizes then.
            // The layouts before version 3 leave these two sizes unread, so they follow from the
            // kind of section: 425 by 132 for a setup, 256 by 256 for the others. readWindow has
            // already made sure that a section is current.
            const bool isSetup = records.state().Section.Kind == Tag::SetupSection;
            placement.DefGraphWidth = isSetup ? 425 : 256;
            placement.DefGraphHeight = isSetup ? 132 : 256;
        }
    });
}

KwsStatus KwsSvDescrOn(KwFile& file, bool shown)
{
    return saveFlag(file, DescrShown, shown);
}

KwsStatus KwsRdDescrOn(KwFile& file, bool& shown)
{
    return loadFlag(file, DescrShown, shown);
}

KwsStatus KwsSvDbOn(KwFile& file, bool shown)
{
    return saveFlag(file, TableShown, shown);
}

KwsStatus KwsRdDbOn(KwFile& file, bool& shown)
{
    return loadFlag(file, TableShown, shown);
}

KwsStatus KwsSvWindowState(KwFile& file, int state)
{
    // Both bits are set each time, so that they exclude each other: going from 1 to 2 clears
    // Minimized, and any state but 1 and 2 clears both.
    return change(file, [&](KwsWindowRecord& window) {
        window.set(Minimized, state == 1);
        window.set(Maximized, state == 2);
    });
}

KwsStatus KwsRdWindowState(KwFile& file, int& state)
{
    return withRecords(file, [&](Records& records) {
        const KwsWindowRecord window = readWindow(records);
        // Should a file have both bits, 2 + 4 = 6, Minimized wins and the state is 1.
        state = window.has(Minimized) ? 1 : window.has(Maximized) ? 2 : 0;
    });
}

// Kept in 16 bits and read back as signed, so it has to lie from -32768 to 32767. Files before
// version 3 give 0.
KwsStatus KwsSvRgIdAct(KwFile& file, int frame)
{
    return save(file, &KwsWindowRecord::Frame, frame);
}

KwsStatus KwsRdRgIdAct(KwFile& file, int& frame)
{
    return load(file, &KwsWindowRecord::Frame, frame);
}

// Kept in 16 bits and read back as unsigned: 0 to 65535.
KwsStatus KwsSvRpLink(KwFile& file, int linkId)
{
    return save(file, &KwsWindowRecord::LinkId, linkId);
}

KwsStatus KwsRdRpLink(KwFile& file, int& linkId)
{
    return load(file, &KwsWindowRecord::LinkId, linkId);
}
