/*
 * Keeps the axis titles of the traces, each as a text with a flag that marks it as the user's own.
 * Assigning a text sets the flag, and renewing overwrites the titles that follow the default.
 * Placeholders stay in the stored text and are filled in only when a title is read, so a custom
 * title keeps up with the scale without being renewed.
 */
#include "app/waveforms/scales/titles.h"

#include "app/services/string_tools.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/dispatch.h"

#include <utility>

void WvRenewTitle(std::string& title, bool& custom, std::string defaultTitle)
{
    if (!custom || title == defaultTitle) {
        title = std::move(defaultTitle);
        custom = false;
    }
}

bool WvAssignTitle(std::string& title, bool& custom, std::string_view text)
{
    // Only the flag is dropped, and the old text remains until `WvRenewTitle` runs.
    if (text.empty())
        return std::exchange(custom, false);
    // The flag stays as it is, so entering the default that is already shown does not turn it into
    // a custom title.
    if (text == title)
        return false;
    title = text;
    custom = true;
    return true;
}

std::string WvFmtTitle(std::string_view title, std::string_view defaultTitle)
{
    // With a default of "2 ms/div", the title "Load %s" reads "Load 2 ms/div".
    return StrReplace(title, "%s", defaultTitle);
}

std::string WavScaleXTitle(int trace)
{
    return WvFmtTitle(TraceTable[trace].XTitle, WavScaleXTitleDefault(trace));
}

std::string WavScaleYTitle(int trace)
{
    return WvFmtTitle(TraceTable[trace].YTitle, WavScaleYTitleDefault(trace));
}

std::string WavScaleXTitleDefault(int trace)
{
    return WavScaleXValueTextDiv(TraceTable[trace].XPerDiv, trace, true);
}

std::string WavScaleYTitleDefault(int trace)
{
    // The prefix comes from the trace and not from the value, so 0 serves as well as another
    // number.
    return WavScaleYValueNumber(0, trace).Unit;
}

void WvRenewDefaultTitles(int window)
{
    for (const int trace : WvTraces(window)) {
        TraceRecord& record = TraceTable[trace];
        WvRenewTitle(record.XTitle, record.XTitleCustom, WavScaleXTitleDefault(trace));
        WvRenewTitle(record.YTitle, record.YTitleCustom, WavScaleYTitleDefault(trace));
    }
}

void WavScaleSetXTitle(std::string_view text, int trace, bool redraw)
{
    const int window = TraceTable[trace].Window;
    bool changed = false;
    for (const int each : WvTraces(window))
        changed |= WvAssignTitle(TraceTable[each].XTitle, TraceTable[each].XTitleCustom, text);
    if (changed && redraw)
        WinDraw(window, true);
}

void WavScaleSetYTitle(std::string_view text, int trace, bool redraw)
{
    TraceRecord& record = TraceTable[trace];
    // The title is assigned before `redraw` is tested, so it is stored even when no drawing is
    // wanted.
    if (WvTraceValid(trace) && WvAssignTitle(record.YTitle, record.YTitleCustom, text) && redraw)
        WinDraw(record.Window, true);
}

bool WavScaleVertYLabel(int window)
{
    return TraceTable[WavActiveTrace(window)].VertYLabel;
}

void WavScaleSetVertYLabel(bool on, int window, bool redraw)
{
    bool changed = false;
    for (const int trace : WvTraces(window))
        changed |= std::exchange(TraceTable[trace].VertYLabel, on) != on;
    if (!changed)
        return;
    TraceDefaults.VertYLabel = on;
    if (redraw)
        WinDraw(window, true);
}
