/*
 * Reads what surrounds an entry's curves: window flags, colors, caption, axis switches, view
 * scales, cursors and placement. A `SettingsReader` keeps the palette and the entry's row; the
 * row's window number leads to the window block, and its `Views` to a pair of x and y views.
 * Windows and views begin with a common head, which leaves the reader at the fields of their own.
 * Skips and version tests mirror the stored order and must stay in step with it. The trace views
 * need the curve read beforehand, for its level unit and its sample positions.
 */
#include "libs/cur/read_settings.h"

#include "kw47/wav.h"

namespace cur {
namespace {

constexpr std::size_t LongestCaption = 254;

/// The fields that every window block begins with.
struct WindowHead {
    int Flags = 0;
    Offset Colors = 0;
    Offset AxisFlags = 0;
    Offset Caption = 0;
    Offset Placement = 0;
};

// Takes `in` by reference, so the caller goes on behind the head. Pointers that a version lacks
// stay 0.
WindowHead readWindowHead(FieldReader& in, double version)
{
    WindowHead head;
    head.Flags = in.u8();
    head.Colors = in.u32();
    in.skip(4);
    head.AxisFlags = in.u32();
    if (version > 2)
        head.Caption = in.u32();
    if (version > 4)
        head.Placement = in.u32();
    return head;
}

void takeFlags(int flags, WindowRecord& window)
{
    // Flags of 5 show the description and the cursors and hide the table. The bits 8 and 16
    // concern waveforms and are left to `readWaveWindow`.
    window.DescrVisible = (flags & DescrShown) != 0;
    window.ViewDb = (flags & TableShown) != 0;
    window.Cursors = (flags & CursorsShown) != 0 ? CursorState::Shown : CursorState::Hidden;
}

struct AxisFlags {
    int Tics;
    int Fit;
    int Grid;
};

AxisFlags readAxisFlags(FieldReader in)
{
    in.skip(4);
    // Braces evaluate from left to right, so the three reads happen in stored order. Arguments of
    // an ordinary call would not promise that.
    return {in.u16(), in.u16(), in.u8()};
}

/// Any value but 0 and 1 changes nothing. So the grid byte FF means on only because the axes have set the flag before.
void takeSwitch(int stored, bool& flag)
{
    if (stored <= 1)
        flag = stored == 1;
}

/// The fields that every view begins with.
struct ViewHead {
    Offset Color = 0;
    Edges Scale;
    int TitleState = 0;

    // The state sits in the low two bits and the upright flag above them: 6 is a custom, upright
    // title, 5 a default, upright one.
    bool customTitle() const { return (TitleState & 3) == CustomTitleState; }
    bool upright() const { return (TitleState & UprightTitleFlag) != 0; }
};

Edges readEdges(FieldReader& in)
{
    // Low is stored before high, and the braces keep the reads in that order.
    return {readReal(in), readReal(in)};
}

ViewHead readViewHead(FieldReader& in)
{
    ViewHead head;
    in.skip(18);
    head.Color = in.u32();
    in.skip(4);
    head.Scale = readEdges(in);
    head.TitleState = in.u8();
    in.skip(1);
    return head;
}

/// A mode of `count` or beyond, which this build does not know, reads as the standard one.
template <typename Mode>
Mode readMode(FieldReader& in, int count, Mode standard)
{
    const int stored = in.u8();
    return stored < count ? static_cast<Mode>(stored) : standard;
}

}  // namespace

SettingsReader::SettingsReader(Source& source, int entry)
    : m_source(source),
      m_version(source.version()),
      m_entry(entry),
      m_palette(source.palette()),
      m_row(source.entryRow(entry))
{
}

void SettingsReader::takeColors(Offset pointer, std::initializer_list<Color*> colors)
{
    if (pointer == 0)
        return;
    FieldReader in = m_source.follow(pointer);
    for (Color* color : colors) {
        // The index is consumed even when the palette lacks it. That color then stays as it was,
        // and the later ones still get their own indexes.
        if (const std::size_t index = in.u16(); index < m_palette.size())
            *color = m_palette[index];
    }
}

void SettingsReader::readCaption(Offset pointer, WindowRecord& window, bool mayBeCut)
{
    if (pointer == 0)
        return;
    // The error is held back so that `mayBeCut` can forgive it. That matters for version 3
    // waveforms, as earlier heads have no caption pointer. An empty or overlong caption is no
    // error and leaves the window's own.
    const auto status = attempt<CurStatus>([&] {
        FieldReader in = m_source.follow(pointer);
        if (const std::size_t length = in.u16(); length > 0 && length <= LongestCaption)
            window.Caption = in.text(static_cast<Offset>(length));
    });
    require(status == CurStatus::Success || mayBeCut, status);
}

void SettingsReader::readWaveWindow(WindowRecord& window, WaveWindowRecord& wave, TraceRecord& trace, CurLinks& links)
{
    FieldReader in = m_source.follow(m_source.windowBlock(m_row.WindowNumber));
    const WindowHead head = readWindowHead(in, m_version);
    // The block names one entry of its window as the active one. These two fields follow the head
    // directly, so they are read before any pointer is followed.
    if (m_version > 5)
        links.Active = in.u16() == m_entry;
    if (m_version > 8)
        links.PairId = in.u16();

    takeFlags(head.Flags, window);
    wave.AllYScales = (head.Flags & AllYScalesShown) != 0;
    wave.SingleCurve = (head.Flags & SingleCurveShown) != 0;
    takeColors(head.Colors, {&wave.TextColor, &wave.GridColor, &wave.BackColor});
    readCaption(head.Caption, window, m_version <= 3);

    const auto [xFlags, yFlags] = m_source.pairAt(head.AxisFlags);
    const AxisFlags x = readAxisFlags(m_source.follow(xFlags));
    takeSwitch(x.Tics, wave.ShowXTics);
    takeSwitch(x.Grid, wave.ShowXGrid);
    // Taken from the x axis alone; the same field of the y axis is read but not used.
    trace.FitPending = x.Fit == FitPendingCode;
    const AxisFlags y = readAxisFlags(m_source.follow(yFlags));
    takeSwitch(y.Tics, wave.ShowYTics);
    takeSwitch(y.Grid, wave.ShowYGrid);
}

void SettingsReader::readSpectrumWindow(WindowRecord& window, SpLayoutRecord& layout)
{
    FieldReader in = m_source.follow(m_source.windowBlock(m_row.WindowNumber));
    const WindowHead head = readWindowHead(in, m_version);
    takeFlags(head.Flags, window);
    takeColors(head.Colors, {&layout.TextColour, &layout.GridColour, &layout.BackColour});
    // Unlike for a waveform, a damaged caption fails the whole read in any version.
    readCaption(head.Caption, window, false);

    const auto [x, y] = m_source.pairAt(head.AxisFlags);
    takeSwitch(readAxisFlags(m_source.follow(x)).Grid, layout.ShowXGrid);
    takeSwitch(readAxisFlags(m_source.follow(y)).Grid, layout.ShowYGrid);
}

void SettingsReader::setXScales(auto& scales, Edges edges) const
{
    if (m_version <= 3)
        setXEdges<float>(scales, edges);
    else
        setXEdges(scales, edges);
}

// Edges of -2 and 6 give a centre of 2 and, over eight divisions, 1 per division.
void SettingsReader::setYScales(auto& scales, Edges edges) const
{
    if (m_version <= 3)
        setYEdges<float>(scales, edges);
    else
        setYEdges(scales, edges);
}

// The views scale the trace and, before version 9, the one curve passed in. Later streams have
// given their curves scales through the axes.
void SettingsReader::readTraceViews(WaveWindowRecord& wave, TraceRecord& trace, WaveDataRecord& curve)
{
    const auto [x, y] = m_source.pairAt(m_row.Views);
    readTraceXView(m_source.follow(x), wave, trace, curve);
    readTraceYView(m_source.follow(y), trace, curve);
}

void SettingsReader::readTraceXView(FieldReader in, WaveWindowRecord& wave, TraceRecord& trace, WaveDataRecord& curve)
{
    const ViewHead head = readViewHead(in);
    setXScales(trace, head.Scale);
    trace.XTitleCustom = head.customTitle();
    // Versions 3 to 8 store the curve's edges behind the head, and older ones share those of the
    // trace. They must be consumed before the cursor pointer that follows.
    if (m_version < 9)
        setXScales(curve, m_version > 2 ? readEdges(in) : head.Scale);

    if (const Offset cursors = m_version > 3 ? in.u32() : 0; cursors != 0) {
        const auto [first, second] = m_source.pairAt(cursors);
        readCursor(m_source.follow(first), wave.Cursor[0], curve);
        readCursor(m_source.follow(second), wave.Cursor[1], curve);
    }
}

void SettingsReader::readCursor(FieldReader in, CursorRecord& cursor, const WaveDataRecord& curve) const
{
    cursor.Color = in.u32();
    if (m_version > 5) {
        cursor.Position = readReal(in);
    } else {
        // Up to version 5 a cursor is stored as a sample number, which the curve turns into an x
        // value. So the curve must be complete before its cursors are read.
        const std::int32_t sample = in.i32();
        cursor.Position = sample == LvlNoValue ? CursorUnset : WvPntXval(sample, curve);
    }
    cursor.PixelX = in.i32();
}

void SettingsReader::readTraceYView(FieldReader in, TraceRecord& trace, WaveDataRecord& curve)
{
    const ViewHead head = readViewHead(in);
    // Fits an edge to a multiple of the level unit. A unit of 0 or less has no usable multiples,
    // so the edge then stays as stored.
    const auto onLevel = [&](double edge) { return curve.LevelUnit > 0 ? GenMultiple(edge, curve.LevelUnit) : edge; };
    const Edges edges{onLevel(head.Scale.Low), onLevel(head.Scale.High)};
    setYScales(trace, edges);
    trace.YTitleCustom = head.customTitle();
    trace.VertYLabel = head.upright();
    if (m_version < 9)
        setYScales(curve, m_version > 2 ? readEdges(in) : edges);
    takeColors(head.Color, {&trace.Color});
}

void SettingsReader::readSpectrumViews(SpLayoutRecord& layout, SpViewRecord& view)
{
    const auto [x, y] = m_source.pairAt(m_row.Views);
    readSpectrumXView(m_source.follow(x), layout, view);
    readSpectrumYView(m_source.follow(y), view);
}

void SettingsReader::readSpectrumXView(FieldReader in, SpLayoutRecord& layout, SpViewRecord& view)
{
    view.XTitleCustom = readViewHead(in).customTitle();
    // Older views end with what the head holds, so the remaining fields keep the caller's values.
    if (m_version <= 3)
        return;
    in.skip(2 * sizeof(double));
    view.XMode = readMode(in, static_cast<int>(SpXMode::Count), SpXMode::Frequency);
    view.FirstBar = in.i32();
    view.LastBar = in.i32();
    view.FirstFreq = readReal(in);
    view.LastFreq = readReal(in);
    view.FixedFundamental = readReal(in);
    view.SpectrumType = in.u8() != 0;

    if (const Offset pair = in.u32(); pair != 0) {
        // Both cursors have the same three fields. With a pointer of 0 the layout keeps the
        // cursors it has.
        const auto pointers = m_source.pairAt(pair);
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            FieldReader cursor = m_source.follow(pointers[i]);
            layout.Cursors[i].Colour = cursor.u32();
            layout.Cursors[i].Bar = cursor.i32();
            layout.Cursors[i].X = cursor.i32();
        }
    }
}

void SettingsReader::readSpectrumYView(FieldReader in, SpViewRecord& view)
{
    const ViewHead head = readViewHead(in);
    view.YTitleCustom = head.customTitle();
    view.VertYLabel = head.upright();
    takeColors(head.Color, {&view.BarColour});
    if (m_version <= 3)
        return;
    in.skip(2 * sizeof(double));
    view.YMode = readMode(in, static_cast<int>(SpYMode::Count), SpYMode::Percent);
    // The list is the stored order of the four maxima, so rearranging it would swap their values.
    for (double* maximum : {&view.YMaxV, &view.YMaxVrms, &view.YMaxDb, &view.YMaxPerc})
        *maximum = readReal(in);
}

// Works without a `SettingsReader`, so a placement can be had without loading the palette.
void readPlacement(Source& source, int entry, WindowPlacement& placement, int& windowState)
{
    FieldReader window = source.follow(source.windowBlock(source.entryRow(entry).WindowNumber));
    FieldReader in = source.follow(readWindowHead(window, source.version()).Placement);
    const bool wide = source.version() >= 9;
    // The stored order again. Before version 9 the six fields are unsigned and 16 bits wide,
    // afterwards signed and 32 bits wide, which leaves room for negative positions.
    for (int* field : {&placement.Left, &placement.Top, &placement.Width, &placement.Height, &placement.GraphWidth,
                       &placement.GraphHeight})
        *field = wide ? in.i32() : in.u16();
    // Older streams lack the default sizes, and the caller's values stay. The window state comes
    // behind them in either case.
    if (wide) {
        placement.DefGraphWidth = in.i32();
        placement.DefGraphHeight = in.i32();
    }
    windowState = in.u16();
}

}  // namespace cur
