/*
 * Finds fonts and rectangles by trial: lay out, test the fit, shrink a font, repeat. WvLayoutGraph
 * settles the height first, then the width, and places the right-hand column once the plot is
 * final. The view itself holds the state of the trial, so each step reads what the one before
 * wrote and their order matters. When no font can shrink further, the last trial stands even if it
 * fails the tests.
 */
#include "app/waveforms/graph/layout.h"

#include "app/services/drawing.h"
#include "app/waveforms/graph/axes.h"
#include "app/waveforms/graph/cursor_marks.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/graph/side_column.h"
#include "app/waveforms/graph/spacing.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/scales/value_texts.h"
#include "app/waveforms/tables.h"

#include <algorithm>
#include <string>

using platform::DeviceContext;

namespace {

// Keeps the plot from vanishing or turning inside out in a tiny picture.
constexpr int LeastPlotSize = 10;
constexpr double LeastPlotHeightShare = 0.75;

/// The texts that run along the plot, and so need its width.
struct PlotTexts {
    std::string Title;
    std::string XTitle;
    std::string WidestXStart;
};

PlotTexts plotTexts(int trace)
{
    // Without an active trace the texts are empty and take no width.
    if (trace == 0)
        return {};
    // The largest start value is measured, so that scrolling does not bring up a text wider than
    // the layout allowed for.
    return {TraceTable[trace].Name, WavScaleXTitle(trace), WavScaleXValueText(WavScaleXStartLargest(trace), trace)};
}

/// An even distance puts the middle of the plot on a pixel.
int farEdge(int nearEdge, int wanted)
{
    // From 40 to a wanted 245 the distance 205 becomes 206 and the edge 246; a wanted 30 gives the
    // least distance and 50. The result can thus lie beyond what was wanted.
    const int distance = std::max(wanted - nearEdge, LeastPlotSize);
    return nearEdge + distance + distance % 2;
}

void layOutVertically(DeviceContext& box, WaveWindowRecord& view)
{
    // textHeight measures the selected font, so the font under trial is selected first.
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    const int textBand = WvLayoutY(view, GraphMargin) + box.textHeight();
    const int clearance = WvLayoutY(view, PlotClearance);
    const int headroom = WvCursorsShown(view) ? CursorHeadroom(WvLayoutY(view, CursorHeadSize)) : clearance;
    const int scrollBand = WavScaleHScrollHeight(view) + WvLayoutY(view, GraphMargin);
    view.PlotRect.Top = view.DrawRect.Top + textBand + headroom;
    view.PlotRect.Bottom = farEdge(view.PlotRect.Top, view.DrawRect.Bottom - textBand - scrollBand - clearance);
}

void layOutHorizontally(WaveWindowRecord& view)
{
    const int gap = WvLayoutX(view, ColumnGap);
    const int column = view.TableWidth > 0 ? gap + view.TableWidth : 0;
    const int right = view.DrawRect.Right - WvLayoutX(view, GraphMargin) - column - gap - WavScaleVScrollWidth(view);
    // ScalesRight comes from WavScaleLayoutYScales, which must have run for the present font.
    view.PlotRect.Left = view.ScalesRight;
    view.PlotRect.Right = farEdge(view.PlotRect.Left, right);
}

bool isHighEnough(DeviceContext& box, const WaveWindowRecord& view)
{
    const int height = view.PlotRect.Bottom - view.PlotRect.Top;
    // The Y title runs up the side of the plot, so its width is held against the plot's height. A
    // picture 400 high also needs a plot of at least 300.
    return height >= WavScaleYTitleWidthMax(box, view) &&
           height >= LeastPlotHeightShare * (view.DrawRect.Bottom - view.DrawRect.Top);
}

bool isWideEnough(DeviceContext& box, const WaveWindowRecord& view, const PlotTexts& texts)
{
    PbSetFont(box, view.Fonts[WaveGraphFont]);
    const int width = view.PlotRect.Right - view.PlotRect.Left;
    const int startWidth = box.textWidth(texts.WidestXStart);
    return width >= LeastPlotWidthShare * (view.DrawRect.Right - view.DrawRect.Left) &&
           startWidth / 2 <= view.PlotRect.Left - view.DrawRect.Left &&
           width >= startWidth + box.textWidth(texts.XTitle) + 2 * box.textWidth("XX") &&
           width >= box.textWidth(texts.Title);
}

// Called after each change to the table font, so that the graph font is never left larger than it.
void limitToTableFont(WaveWindowRecord& view)
{
    if (view.Fonts[WaveTableFont].Size < view.Fonts[WaveGraphFont].Size)
        view.Fonts[WaveGraphFont] = view.Fonts[WaveTableFont];
}

void fitFontsToHeight(DeviceContext& box, WaveWindowRecord& view)
{
    FontSpec& graphFont = view.Fonts[WaveGraphFont];
    // Starting over from the default font lets the text grow again after the picture has been
    // enlarged.
    PbDefaultFont(box);
    graphFont = PbGetFont(box);
    do {
        layOutVertically(box, view);
    } while (!isHighEnough(box, view) && PbShrinkFontSpec(box, graphFont));

    view.Fonts[WaveTableFont] = graphFont;
    WvLayoutColumn(box, view, true);
    limitToTableFont(view);

    // A y label may be no higher than a division.
    const int height = view.DrawRect.Bottom - view.DrawRect.Top;
    const int divisions = WavXDivisions(view.Window, GraphAxis::Y);
    PbSetFont(box, graphFont);
    // With 8 divisions in a height of 120, text 16 high would need 128, so a font for 15 is
    // chosen.
    if (box.textHeight() * divisions > height) {
        PbFontForHeight(box, height, divisions);
        graphFont = PbGetFont(box);
    }
}

/// The right-hand column gives way first. False when no font can be smaller.
bool shrinkFonts(DeviceContext& box, WaveWindowRecord& view)
{
    // The test itself shrinks the table font. The graph font gets its turn when there is no
    // column, or when the table font is at its limit.
    if (view.TableWidth == 0 || !PbShrinkFontSpec(box, view.Fonts[WaveTableFont]))
        return PbShrinkFontSpec(box, view.Fonts[WaveGraphFont]);
    // A smaller font changes TableWidth, from which the next pass works out the plot's right edge.
    WvLayoutColumn(box, view, false);
    limitToTableFont(view);
    return true;
}

}  // namespace

void WvLayoutGraph(DeviceContext& box, WaveWindowRecord& view)
{
    fitFontsToHeight(box, view);
    const PlotTexts texts = plotTexts(view.ActiveTrace);
    // The scales are laid out after the plot's height is known, and the plot's width after the
    // scales. Each further pass has a smaller font, so the loop ends.
    do {
        view.Fonts[WaveLabelFont] = view.Fonts[WaveGraphFont];
        layOutVertically(box, view);
        WavScaleLayoutYScales(box, view);
        layOutHorizontally(view);
    } while (!isWideEnough(box, view, texts) && shrinkFonts(box, view));
    WvPlaceColumn(box, view);
}
