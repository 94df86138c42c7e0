/*
 * Applies the user's choices to the records of one spectrum window and to the defaults. Numbers
 * pass a range check in Choose, then Store compares and writes, and the ScaleResult tells the
 * caller whether there is anything to draw. The zoom methods build on the setters for the first
 * and last bar, keep earlier ranges in the view's ZoomHistory, and draw by themselves.
 */
#include "app/waveforms/spectrum/setters.h"

#include "app/services/general.h"
#include "app/services/status.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/drawing.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"

#include <algorithm>
#include <utility>

namespace {

// The window's own value decides: if it already equals the new one, the default is left as it is,
// even where it differs.
template <typename Value>
ScaleResult Store(Spectrum& spectrum, Value SpViewRecord::* field, Value value)
{
    if (spectrum.View.*field == value)
        return ScaleResult::Unchanged;
    spectrum.View.*field = SpViewDefaults.*field = value;
    return ScaleResult::Changed;
}

/// A value that is in effect anyway is not stored, so that an automatic one stays automatic.
template <typename Value>
ScaleResult Choose(Spectrum& spectrum, Value SpViewRecord::* field, Value value, Value inEffect, bool allowed)
{
    // 0 skips the range check, as it switches back to automatic. With an automatic last bar that
    // is in effect at 40, a request for 40 returns Unchanged and the field keeps its 0, while a
    // permitted 30 is stored.
    if (value != 0 && !allowed)
        return ScaleResult::OutOfRange;
    return value != 0 && value == inEffect ? ScaleResult::Unchanged : Store(spectrum, field, value);
}

void SetGridFlag(bool SpLayoutRecord::* flag, bool shown, int window, bool redraw)
{
    // Unlike in Store, the default is written even if the window has the value already.
    SpLayoutDefaults.*flag = shown;
    if (std::exchange(SpRecords(window).Layout.*flag, shown) != shown && redraw)
        SpDraw(window, false);
}

void ShowNewRange(int window)
{
    SpDraw(window, true);
    MnUpdateAll();
}

void SpScaleSetBarRange(Spectrum& spectrum, int first, int last, bool remember)
{
    SpViewRecord& view = spectrum.View;
    const SpZoomState before{view.FirstBar, view.LastBar};
    // The first bar is checked against the last one still shown, and the last bar then against the
    // new first one, so the two calls cannot simply be swapped.
    SpScaleSetFirstBar(spectrum, first);
    SpScaleSetLastBar(spectrum, last);
    if (before == SpZoomState{view.FirstBar, view.LastBar})
        return;
    // The history takes the stored values, so a 0 for automatic comes back as 0. Once it is full,
    // the range still changes but the earlier one is not remembered.
    if (remember && view.ZoomDepth < MaxZoomDepth)
        view.ZoomHistory[view.ZoomDepth++] = before;
    ShowNewRange(view.Window);
}

}  // namespace

ScaleResult SpScaleSetFirstBar(Spectrum& spectrum, int bar)
{
    return Choose(spectrum, &SpViewRecord::FirstBar, bar, SpScaleFirstBar(spectrum),
                  InRangeLong(bar, 1, SpScaleLastShown(spectrum)));
}

ScaleResult SpScaleSetLastBar(Spectrum& spectrum, int bar)
{
    return Choose(spectrum, &SpViewRecord::LastBar, bar, SpScaleLastBar(spectrum),
                  InRangeLong(bar, SpScaleFirstShown(spectrum), SpScaleMaxBar));
}

ScaleResult SpScaleSetFirstFreq(Spectrum& spectrum, double frequency)
{
    const double rounded = SpScaleFreqRound(spectrum, frequency);
    // Both sides are rounded alike, so an entry that rounds to the frequency in effect counts as
    // unchanged. One that rounds to 0 selects automatic.
    return Choose(spectrum, &SpViewRecord::FirstFreq, rounded,
                  SpScaleFreqRound(spectrum, SpScaleFirstFreqShown(spectrum)),
                  rounded > 0 && rounded <= SpScaleFreqRound(spectrum, SpScaleLastFreqShown(spectrum)));
}

ScaleResult SpScaleSetLastFreq(Spectrum& spectrum, double frequency)
{
    const double rounded = SpScaleFreqRound(spectrum, frequency);
    return Choose(spectrum, &SpViewRecord::LastFreq, rounded,
                  SpScaleFreqRound(spectrum, SpScaleLastFreqShown(spectrum)),
                  rounded >= SpScaleFreqRound(spectrum, SpScaleFirstFreqShown(spectrum)) &&
                      rounded < SpScaleBarFreq(spectrum, SpScaleMaxBar));
}

ScaleResult SpScaleSetXMode(Spectrum& spectrum, SpXMode mode)
{
    return Store(spectrum, &SpViewRecord::XMode, mode);
}

ScaleResult SpScaleSetYMode(Spectrum& spectrum, SpYMode mode)
{
    return Store(spectrum, &SpViewRecord::YMode, mode);
}

ScaleResult SpScaleSetYMax(Spectrum& spectrum, double maximum)
{
    return Choose(spectrum, SpYMaxField(spectrum.View.YMode), maximum, SpScaleYMax(spectrum),
                  maximum >= SpScaleYLower(spectrum) && maximum <= SpScaleYUpper(spectrum));
}

ScaleResult SpScaleSetType(Spectrum& spectrum, bool harmonicsOnly)
{
    // A cursor's bar must be turned into a frequency with the old type and back into a bar with
    // the new one, so the old state is copied before Store changes it. If bar 50 stood for 500 Hz
    // and 500 Hz is now bar 10, the cursor moves to 10.
    const Spectrum before = spectrum;
    if (Store(spectrum, &SpViewRecord::SpectrumType, harmonicsOnly) == ScaleResult::Unchanged)
        return ScaleResult::Unchanged;
    for (SpCursorRecord& cursor : spectrum.Layout.Cursors) {
        if (InRangeLong(cursor.Bar, 1, SpScaleLastBar(before)))
            cursor.Bar =
                ClampLong(SpScaleFreqBar(spectrum, SpScaleBarFreq(before, cursor.Bar)), 1, SpScaleBarCount(spectrum));
    }
    return ScaleResult::Changed;
}

double SpScaleFundamental(const Spectrum& spectrum)
{
    const double fixed = spectrum.View.FixedFundamental;
    return fixed != 0 ? fixed : spectrum.Data.Fundamental;
}

ScaleResult SpScaleSetFundamental(Spectrum& spectrum, double frequency)
{
    if (frequency < 0 || frequency > SpNyquist(spectrum.Data))
        return ScaleResult::OutOfRange;
    const double rounded = SpScaleFreqRound(spectrum, frequency);
    const double inEffect = SpScaleFreqRound(spectrum, SpScaleFundamental(spectrum));
    // After a failed calculation even the same value goes on to SpCalcWindow, so setting it again
    // repeats the attempt.
    if (!spectrum.failed() && (rounded == spectrum.View.FixedFundamental || rounded == inEffect))
        return ScaleResult::Unchanged;
    Store(spectrum, &SpViewRecord::FixedFundamental, rounded);
    SpCalcWindow(spectrum.View.Window);
    return ScaleResult::Changed;
}

void SpScaleSetShowXGrid(bool shown, int window, bool redraw)
{
    SetGridFlag(&SpLayoutRecord::ShowXGrid, shown, window, redraw);
}

void SpScaleSetShowYGrid(bool shown, int window, bool redraw)
{
    SetGridFlag(&SpLayoutRecord::ShowYGrid, shown, window, redraw);
}

void SpScaleSetVertYLabel(bool vertical, int window, bool redraw)
{
    if (Store(SpRecords(window), &SpViewRecord::VertYLabel, vertical) == ScaleResult::Changed && redraw)
        SpDraw(window, true);
}

void SpScaleSetXTitle(std::string_view text, int window, bool redraw)
{
    SpViewRecord& view = SpRecords(window).View;
    if (WvAssignTitle(view.XTitle, view.XTitleCustom, text) && redraw)
        SpDraw(window, true);
}

void SpScaleSetYTitle(std::string_view text, int window, bool redraw)
{
    SpViewRecord& view = SpRecords(window).View;
    if (WvAssignTitle(view.YTitle, view.YTitleCustom, text) && redraw)
        SpDraw(window, true);
}

void SpScaleZoomStep(int window, bool in)
{
    Spectrum& spectrum = SpRecords(window);
    const int shown = SpScaleBarsShown(spectrum);
    const int wanted = in ? shown / 2 : shown * 2;
    // Zooming out grows to the right and, at the end of the spectrum, to the left: with bars 41 to
    // 50 of 50 shown, 20 are wanted, last is capped at 50 and first becomes 31. A single bar gives
    // 1 / 2 = 0 when zooming in, and nothing happens.
    const int last = std::min(SpScaleFirstShown(spectrum) + wanted - 1, SpScaleBarCount(spectrum));
    if (wanted > 0 && last > 0)
        SpScaleSetBarRange(spectrum, std::max(last - wanted + 1, 1), last, in);
}

void SpScaleZoomUndo(int window, bool reset)
{
    Spectrum& spectrum = SpRecords(window);
    SpViewRecord& view = spectrum.View;
    if (view.ZoomDepth > 0) {
        view.ZoomDepth = reset ? 0 : view.ZoomDepth - 1;
        // With reset this is entry 0, the range before the first remembered step. Otherwise a
        // depth of 3 becomes 2 and entry 2 is taken.
        const SpZoomState range = view.ZoomHistory[view.ZoomDepth];
        // Store is called directly, since Choose would skip a remembered value that is in effect
        // and would check it against the present range.
        Store(spectrum, &SpViewRecord::FirstBar, range.FirstBar);
        Store(spectrum, &SpViewRecord::LastBar, range.LastBar);
        ShowNewRange(window);
    } else if (!reset) {
        SpScaleZoomStep(window, false);
    }
}

bool SpScaleCanZoomIn(int window)
{
    return SpScaleBarsShown(SpRecords(window)) >= 2;
}

bool SpScaleCanZoomUndo(int window)
{
    const Spectrum& spectrum = SpRecords(window);
    // Without a history SpScaleZoomUndo zooms out, which needs bars that are not shown yet.
    return SpScaleHasZoomHistory(window) || SpScaleBarsShown(spectrum) < SpScaleBarCount(spectrum);
}

bool SpScaleHasZoomHistory(int window)
{
    return SpRecords(window).View.ZoomDepth > 0;
}
