// Writes the tables of a stream, and of each entry the window and the views.
#include "libs/cur/write_curves.h"

#include <algorithm>
#include <string>

using namespace cur;
using platform::ByteWriter;

namespace {

constexpr int StepProgress = 12;
constexpr int CurvesProgress = 52;
// A trace that writes no window takes two steps, for its entry row and its views: 2 * 12 + 52 =
// 76.
static_assert(2 * StepProgress + CurvesProgress == CurTraceProgress);
// The window adds two more: 4 * 12 + 52 = 100. A new call of advance must keep both sums right.
static_assert(4 * StepProgress + CurvesProgress == CurEntryProgress);

struct AxisFlags {
    bool Tics;
    // Has a meaning on the x axis; the y axis passes 0.
    int Fit;
    bool Grid;
};

/// What the window blocks of waveforms and spectra have in common.
struct WindowFields {
    // Flags that depend on the kind of window. writeWindow adds those for the description, the
    // table and the cursors.
    int KindFlags;
    // In the order in which the colour numbers are written.
    std::array<Color, 3> TextGridBack;
    AxisFlags X;
    AxisFlags Y;
};

int titleState(bool custom, bool upright = false)
{
    // The flag is added, so it must not share a bit with either state.
    return (custom ? CustomTitleState : DefaultTitleState) + (upright ? UprightTitleFlag : 0);
}

void writePalette(BlockWriter& out, std::span<const Color> colors)
{
    out.write(PaletteKind::Stored);
    const Offset count = out.pointer();
    out.at(count).u16(std::ssize(colors));
    for (const Color color : colors) {
        // Scaled to the range 0 to 1, which Source::palette multiplies by 255 again. The order
        // red, green, blue is the one it reads.
        for (const int component : {RedOf(color), GreenOf(color), BlueOf(color)})
            out.f32(static_cast<float>(component) / 255);
    }
}

/// The tables get all their rows now. Each entry fills in its own.
void writeHeadOfStream(BlockWriter& out, const CurEntry& entry)
{
    out.text(Tag).f64(WrittenVersion).f64(ReaderVersion);
    const Offset directory = out.pointer();
    out.u32(0);
    const Offset fixed = out.pointer();
    const Offset palette = out.pointer();
    const Offset windows = out.pointer();
    const Offset entries = out.pointer();

    out.at(fixed).u16(1).u8(1);
    writePalette(out.at(palette), entry.Colors);
    // Rows of zeros are unused rows: numbers are written from 1, so a search for a window does not
    // stop at them.
    out.at(windows).u16(entry.WindowCount).zeros(std::size_t{WindowRowSize} * entry.WindowCount);
    out.at(entries).u16(entry.Count).zeros(std::size_t{EntryRowSize} * entry.Count);
    out.at(directory).u16(entry.Count);
    // Number 0 with pointer 0 marks a reserved row, which firstCurveOfRow refuses until the entry
    // is written.
    for (int row = 0; row < entry.Count; ++row)
        out.text(std::string(NameWidth, '.')).u16(0).u32(0);
    // One pointer for each entry, after all the rows, to the part of its name that does not fit
    // the row.
    out.zeros(std::size_t{PointerSize} * entry.Count);
    // The constructor of EntryWriter reads the tables back from the stream right after this, so
    // the bytes must be there.
    out.flush();
}

// Writes one entry. New blocks are appended, while the rows reserved in the tables are filled in
// place. Entry 0 has to come first, because it writes the tables whose places the later entries
// read back from the file.
class EntryWriter {
public:
    EntryWriter(KwFile& file, const CurEntry& entry, const WindowRecord& window, std::int32_t& progress)
        : m_stream(file), m_out(m_stream), m_entry(entry), m_window(window), m_progress(progress)
    {
        if (entry.Index == 0)
            writeHeadOfStream(m_out, entry);
        m_tables = readTables(m_stream);
    }

    void writeTrace(const WaveWindowRecord& wave, const TraceRecord& trace, std::span<const WaveDataRecord> curveTable,
                    const CurLinks& links)
    {
        // Without this the trace writes no window block, but its entry row still names the window
        // by number.
        if (links.Active) {
            writeWindow({(wave.AllYScales ? AllYScalesShown : 0) | (wave.SingleCurve ? SingleCurveShown : 0),
                         {wave.TextColor, wave.GridColor, wave.BackColor},
                         {wave.ShowXTics, trace.FitPending ? FitPendingCode : FittedCode, wave.ShowXGrid},
                         {wave.ShowYTics, 0, wave.ShowYGrid}},
                        ByteWriter().u16(m_entry.Index).u16(links.PairId));
        }
        // The entry row is written first, since it yields the place of the pointer that the views
        // settle.
        writeTraceViews(writeEntryRow(wave.TextColor), wave, trace);

        Offset place = writeDirectoryRow(trace.Name);
        const CurveContext context{m_window, trace.XTitle, trace.YTitle, links.SpectrumKey};
        // Each curve returns the place for the next, which links them into a chain that starts in
        // the directory row. Without curves the pointer in that row stays 0, and a reader takes
        // this as an entry with no curve.
        for (int slot = trace.FirstCurve; slot < trace.FirstCurve + trace.CurveCount; ++slot)
            place = writeWaveCurve(m_out, place, curveTable[slot], context, slot == trace.CurrentCurve);
        finish();
    }

    // Unlike writeTrace it writes the window every time, and one curve in place of a chain. The
    // views must come before the curve, whose axes hold their offsets.
    void writeSpectrum(const SpLayoutRecord& layout, const SpViewRecord& view, const SpDataRecord& data, int key)
    {
        writeWindow({0,
                     {layout.TextColour, layout.GridColour, layout.BackColour},
                     {true, FittedCode, layout.ShowXGrid},
                     {true, 0, layout.ShowYGrid}},
                    ByteWriter().u16(0));
        const ViewOffsets views = writeSpectrumViews(writeEntryRow(layout.TextColour), layout, view);
        const Offset place = writeDirectoryRow(view.GraphTitle);
        writeSpectrumCurve(m_out, place, data.Curve, {m_window, view.XTitle, view.YTitle, key}, views);
        finish();
    }

private:
    Offset colorIndex(Color color) const
    {
        const auto found = std::ranges::find(m_entry.Colors, color);
        // A colour that is not in the palette becomes number 0, the first one, so the caller has
        // to collect the colours beforehand.
        return found == m_entry.Colors.end() ? 0 : found - m_entry.Colors.begin();
    }

    /// Begins a block that consists of the pointers to two others.
    std::array<Offset, 2> writePair(Offset place)
    {
        m_out.at(place).u16(2);
        // Evaluated from left to right, so the x pointer, or that of the first cursor, lies first.
        return {m_out.pointer(), m_out.pointer()};
    }

    void writeWindow(const WindowFields& fields, const ByteWriter& lastFields)
    {
        // The row takes the current position as the start of the block, so this has to happen
        // before the first field of the block is appended.
        m_out.fill(rowAt(m_tables.Windows, WindowRowSize, m_entry.WindowIndex),
                   ByteWriter().u16(m_entry.WindowIndex + 1).u32(m_out.position()));
        advance(m_progress, StepProgress);

        m_out.u8(fields.KindFlags | (m_window.DescrVisible ? DescrShown : 0) | (m_window.ViewDb ? TableShown : 0) |
                 (m_window.Cursors != CursorState::Hidden ? CursorsShown : 0));
        const Offset colors = m_out.pointer();
        m_out.u32(0);
        const Offset axisFlags = m_out.pointer();
        const Offset caption = m_out.pointer();
        const Offset placement = m_out.pointer();
        // Still part of the window block, so these bytes must be appended before at() begins the
        // caption.
        m_out.append(lastFields.bytes());

        putCountedText(m_out.at(caption), m_window.Caption);
        m_out.at(colors);
        for (const Color color : fields.TextGridBack)
            m_out.u16(colorIndex(color));
        const auto [x, y] = writePair(axisFlags);
        writeAxisFlags(x, fields.X);
        writeAxisFlags(y, fields.Y);
        writePlacement(placement);
        advance(m_progress, StepProgress);
    }

    void writeAxisFlags(Offset place, const AxisFlags& flags)
    {
        // The grid flag takes one byte, the two fields before it take two each.
        m_out.at(place).u32(0).u16(flags.Tics).u16(flags.Fit).u8(flags.Grid ? 0xFF : 0);
    }

    void writePlacement(Offset place)
    {
        const WindowPlacement& p = m_entry.Placement;
        m_out.at(place).u32(p.Left).u32(p.Top).u32(p.Width).u32(p.Height);
        m_out.u32(p.GraphWidth).u32(p.GraphHeight).u32(p.DefGraphWidth).u32(p.DefGraphHeight).u16(m_entry.WindowState);
    }

    /// Returns the place of the pointer to the views.
    Offset writeEntryRow(Color textColor)
    {
        const Offset row = rowAt(m_tables.Entries, EntryRowSize, m_entry.Index);
        ByteWriter fields;
        fields.u16(m_window.DescrVisible ? 5 : 1).u32(0).u16(colorIndex(textColor));
        // Taken before the pointer itself is added: 2 + 4 + 2 bytes lie ahead of it, so the place
        // is row + 8. Source::entryRow skips the same 8 bytes.
        const Offset views = row + static_cast<Offset>(fields.size());
        // Window and entry numbers start at 1. The entry number must equal the one in the
        // directory row, as the reader gets from one to the other by it.
        m_out.fill(row, fields.u32(0).u16(m_entry.WindowIndex + 1).u16(m_entry.Index + 1));
        advance(m_progress, StepProgress);
        return views;
    }

    /// Returns the place of the pointer to the first curve.
    Offset writeDirectoryRow(std::string_view name)
    {
        const Offset row = rowAt(m_tables.Directory, DirectoryRowSize, m_entry.Index);
        ByteWriter fields;
        putPaddedText(fields, name, NameWidth);
        // Ends before the pointer to the first curve, which keeps its 0 until a curve is written.
        m_out.fill(row, fields.u16(m_entry.Index + 1));
        writeTail(m_out, nameTailAt(m_tables.Directory, m_entry.Count, m_entry.Index), name);
        // The number was appended in the call of fill, so the size is now NameWidth + 2, just
        // where the pointer lies.
        return row + static_cast<Offset>(fields.size());
    }

    /// The fields that every view begins with. Returns the place of the pointer to its colour.
    Offset writeViewHead(int role, double start, Edges edges, int title)
    {
        m_out.u16(role).f64(0).f64(start);
        // Left open until endYView; the x views do not settle it.
        const Offset color = m_out.pointer();
        m_out.u32(0).f64(edges.Low).f64(edges.High).u8(title).u8(1);
        return color;
    }

    void endYView(Offset colorPlace, Color color)
    {
        // Last field of the view, so it must be written before at() begins the colour block.
        m_out.u32(0);
        m_out.at(colorPlace).u16(colorIndex(color)).u16(1).u32(0);
        advance(m_progress, StepProgress);
    }

    void writeTraceViews(Offset place, const WaveWindowRecord& wave, const TraceRecord& trace)
    {
        const auto [x, y] = writePair(place);
        m_out.at(x);
        writeViewHead(RoleX, trace.XStart, xEdgesOf(trace), titleState(trace.XTitleCustom));
        // The pointer to the cursors closes the x view. The pair it leads to comes next, then the
        // two cursors.
        const auto cursors = writePair(m_out.pointer());
        for (std::size_t i = 0; i < cursors.size(); ++i)
            m_out.at(cursors[i]).u32(wave.Cursor[i].Color).f64(wave.Cursor[i].Position).u32(wave.Cursor[i].PixelX);

        m_out.at(y);
        const Offset color =
            writeViewHead(LevelRoles[0], 0, yEdgesOf(trace), titleState(trace.YTitleCustom, trace.VertYLabel));
        endYView(color, trace.Color);
    }

    ViewOffsets writeSpectrumViews(Offset place, const SpLayoutRecord& layout, const SpViewRecord& view)
    {
        const auto [x, y] = writePair(place);
        ViewOffsets offsets;
        // The start of the view, taken before anything is written into it, because the x axis of
        // the curve refers to it by this offset.
        offsets.X = m_out.at(x).position();
        // The edges keep their defaults here; the range of a spectrum is in the bars and
        // frequencies that follow.
        writeViewHead(RoleX, 0, {}, titleState(view.XTitleCustom));
        m_out.f64(0).f64(0).u8(static_cast<int>(view.XMode)).u32(view.FirstBar).u32(view.LastBar);
        m_out.f64(view.FirstFreq).f64(view.LastFreq).f64(view.FixedFundamental).u8(view.SpectrumType);
        const auto cursors = writePair(m_out.pointer());
        for (std::size_t i = 0; i < cursors.size(); ++i)
            m_out.at(cursors[i]).u32(layout.Cursors[i].Colour).u32(layout.Cursors[i].Bar).u32(layout.Cursors[i].X);

        offsets.Y = m_out.at(y).position();
        // The returned place is settled by endYView, after the fields that only a spectrum has.
        const Offset color = writeViewHead(LevelRoles[0], 0, {}, titleState(view.YTitleCustom, view.VertYLabel));
        m_out.f64(0).f64(0).u8(static_cast<int>(view.YMode));
        m_out.f64(view.YMaxV).f64(view.YMaxVrms).f64(view.YMaxDb).f64(view.YMaxPerc);
        endYView(color, view.BarColour);
        return offsets;
    }

    void finish()
    {
        // The progress moves on after the flush, so the last share is not reported before the
        // bytes are handed over.
        m_out.flush();
        advance(m_progress, CurvesProgress);
    }

    // Must stay ahead of m_out, which is built from it: members are initialised in the order of
    // their declaration.
    Stream m_stream;
    BlockWriter m_out;
    // The entry, the window and the progress are held by reference and must outlive the writer.
    const CurEntry& m_entry;
    const WindowRecord& m_window;
    std::int32_t& m_progress;
    Tables m_tables;
};

}  // namespace

CurStatus CurFileCreate(KwFile& file, const std::filesystem::path& name)
{
    // Creates the file or empties an existing one. The "+" allows reading too, which the writer
    // needs to get the tables back.
    return KwOpen(file, name, "wb+") == 0 ? CurStatus::Success : CurStatus::NotOpened;
}

CurStatus CurWrWv(KwFile& file, const CurEntry& entry, const WindowRecord& window, const WaveWindowRecord& wave,
                  const TraceRecord& trace, std::span<const WaveDataRecord> curveTable, std::int32_t& progress,
                  const CurLinks& links)
{
    return attempt<CurStatus>([&] {
        // With no entries nothing is written, not even the head of the stream.
        if (entry.Count > 0)
            EntryWriter(file, entry, window, progress).writeTrace(wave, trace, curveTable, links);
    });
}

CurStatus CurWrSp(KwFile& file, const CurEntry& entry, const WindowRecord& window, const SpLayoutRecord& layout,
                  const SpViewRecord& view, const SpDataRecord& data, std::int32_t& progress, int spectrumKey)
{
    return attempt<CurStatus>([&] {
        if (entry.Count > 0)
            EntryWriter(file, entry, window, progress).writeSpectrum(layout, view, data, spectrumKey);
    });
}
