#include "app/waveforms/view_settings.h"

#include "app/services/settings.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "app/windows/kind_ops.h"

#include <algorithm>
#include <string_view>
#include <variant>

WaveWindowRecord WaveViewDefaults;
TraceRecord TraceDefaults;
WavePanelDefaults WavePanels;
std::array<Color, TracesPerWindow> TraceColors{};
Color SpecialTraceColor = Black;

namespace {

constexpr std::string_view Section = "Waveform";

constexpr Color Red = RgbColor(255, 0, 0);
constexpr Color Blue = RgbColor(0, 0, 255);
constexpr Color Green = RgbColor(0, 128, 0);
constexpr Color Grey = RgbColor(128, 128, 128);
constexpr Color LightGrey = RgbColor(192, 192, 192);

struct FlagKey {
    std::string_view Name;
    bool* Value;
    bool Default;

    void read(const IniFile& file) const { *Value = IniGetBool(file, Section, Name, Default); }
    void write(IniFile& file) const { IniPutBool(file, Section, Name, *Value); }
};

/// A flag kept as -1 or 0, as window records keep theirs. Any other number but 0 reads as set, so that files with 1
/// still work.
struct SignedFlagKey {
    std::string_view Name;
    bool* Value;
    bool Default;

    void read(const IniFile& file) const { *Value = IniGetInt(file, Section, Name, Default ? -1 : 0) != 0; }
    void write(IniFile& file) const { IniPutInt(file, Section, Name, *Value ? -1 : 0); }
};

struct ColorKey {
    std::string_view Name;
    Color* Value;
    Color Default;

    void read(const IniFile& file) const { *Value = IniGetColor(file, Section, Name, Default); }
    void write(IniFile& file) const { IniPutColor(file, Section, Name, *Value); }
};

constexpr std::variant<FlagKey, SignedFlagKey, ColorKey> Keys[] = {
    FlagKey{"ViewDb", &WavePanels.DataTable, true},
    FlagKey{"ViewDescr", &WavePanels.Description, false},
    SignedFlagKey{"ViewCursors", &WavePanels.Cursors, true},
    FlagKey{"ViewAllYscales", &WaveViewDefaults.AllYScales, false},
    FlagKey{"ViewSingleCurve", &WaveViewDefaults.SingleCurve, false},
    FlagKey{"ShowXGrid", &WaveViewDefaults.ShowXGrid, true},
    FlagKey{"ShowXTics", &WaveViewDefaults.ShowXTics, true},
    FlagKey{"ShowYGrid", &WaveViewDefaults.ShowYGrid, true},
    FlagKey{"ShowYTics", &WaveViewDefaults.ShowYTics, true},
    ColorKey{"ColBg", &WaveViewDefaults.BackColor, White},
    ColorKey{"ColWv1", &TraceColors[0], Red},
    ColorKey{"ColWv2", &TraceColors[1], Blue},
    ColorKey{"ColWv3", &TraceColors[2], Black},
    ColorKey{"ColWv4", &TraceColors[3], Green},
    ColorKey{"ColWvP1", &SpecialTraceColor, Grey},
    ColorKey{"ColText", &WaveViewDefaults.TextColor, Black},
    ColorKey{"ColGrid", &WaveViewDefaults.GridColor, LightGrey},
    ColorKey{"ColC1", &WaveViewDefaults.Cursor[0].Color, Red},
    ColorKey{"ColC2", &WaveViewDefaults.Cursor[1].Color, Red},
    FlagKey{"VertYlabel", &TraceDefaults.VertYLabel, false},
};

/// Null for the slots of traces, which are taken first. The switch names every other slot without a default, so the
/// build names a new one, whether put among the traces (taking a trace's number) or after them.
Color* viewColor(WaveWindowRecord& view, int slot)
{
    if (slot >= WvFirstTraceSlot && slot < WvGridSlot)
        return nullptr;
    if (slot < WvBackSlot || slot >= WvColorSlotCount)
        return nullptr;
    switch (static_cast<WvColorSlot>(slot)) {
    case WvBackSlot:
        return &view.BackColor;
    case WvGridSlot:
        return &view.GridColor;
    case WvTextSlot:
        return &view.TextColor;
    case WvCursor1Slot:
    case WvCursor2Slot:
        return &view.Cursor[slot - WvCursor1Slot].Color;
    case WvFirstTraceSlot:
    case WvColorSlotCount:
        break;
    }
    return nullptr;
}

/// 0 when the slot is not that of a trace which the window has.
int traceOfSlot(int window, int slot)
{
    const auto traces = WvTraces(window);
    const int place = slot - WvFirstTraceSlot;
    return place >= 0 && place < std::ssize(traces) ? traces[place] : 0;
}

/// The default from which such a trace would take its colour. Special traces have one of their own, and so do not count
/// when the others are numbered.
Color& defaultColorOf(int trace)
{
    const auto isSpecial = [](int each) { return WvShownOrBlank(each).SourceClass != 0; };
    if (isSpecial(trace))
        return SpecialTraceColor;
    const auto traces = WvTraces(TraceTable[trace].Window);
    if (std::ranges::none_of(traces, isSpecial))
        return TraceColors[(trace - 1) % TracesPerWindow];
    return TraceColors[std::count_if(traces.begin(), std::ranges::find(traces, trace), std::not_fn(isSpecial))];
}

}  // namespace

void WvIniRead(const IniFile& file)
{
    for (const auto& key : Keys)
        std::visit([&](const auto& typed) { typed.read(file); }, key);
}

void WvIniWrite(IniFile& file)
{
    for (const auto& key : Keys)
        std::visit([&](const auto& typed) { typed.write(file); }, key);
}

Color WvColorGet(int window, int slot)
{
    if (const Color* color = viewColor(WvRecord(window), slot))
        return *color;
    const int trace = traceOfSlot(window, slot);
    return trace != 0 ? TraceTable[trace].Color : Black;
}

void WvColorSet(Color color, int window, int slot, bool redraw)
{
    if (Color* own = viewColor(WvRecord(window), slot))
        *own = *viewColor(WaveViewDefaults, slot) = color;
    else if (const int trace = traceOfSlot(window, slot); trace != 0)
        TraceTable[trace].Color = defaultColorOf(trace) = color;
    if (redraw)
        WinDraw(window, false);
}

Color WvBackColor(int window)
{
    return WinColorGet(window, WvBackSlot);
}

Color WvTextColor(int window)
{
    return WinColorGet(window, WvTextSlot);
}

Color WvTitleColor(int window)
{
    return WvTraceCount(window) < 2 ? WvTextColor(window) : TraceTable[WavActiveTrace(window)].Color;
}
