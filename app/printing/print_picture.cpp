/*
 * Prepares the pictures that windows draw themselves into, and works out their shape. PrtPictRect
 * and PrvPictFrame both size and clear the box, take strips for title and description off its top
 * and bottom, and return what is left for the graph. The strips stay blank for printing, where the
 * text is added later in printer dots, and are filled in for the preview.
 */
#include "app/printing/print_picture.h"

#include "app/printing/item_text.h"
#include "app/printing/page.h"
#include "app/printing/print_job.h"
#include "app/windows/captions.h"
#include "app/windows/form_state.h"
#include "app/windows/view.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/printer.h"

#include <algorithm>

using platform::DeviceContext;
using platform::roundToInt;

namespace {

constexpr int PictureWidth = 700;
/// A thin, tall item would ask for any height.
constexpr int LargestPictureSide = 8192;

Rect Prepare(DeviceContext& box, int width, int height, int window)
{
    const DescrColorPair colors = PrtItemColors(window);
    // Each side is capped by itself, so 700 by 10000 becomes 700 by 8192 and loses its shape until
    // it is stretched over the page item.
    box.resize(std::min(width, LargestPictureSide), std::min(height, LargestPictureSide));
    box.setBackColor(colors.Back);
    box.setForeColor(colors.Fore);
    box.clear();
    return box.bounds();
}

int ShareOf(const DeviceContext& box, float share)
{
    return roundToInt(static_cast<float>(box.height()) * share);
}

// Title and description can use up the height of a small box: a top of 60 and a bottom of 55
// become 60 and 62.
Rect NotEmpty(Rect graph)
{
    if (graph.Top >= graph.Bottom)
        graph.Bottom = graph.Top + 2;
    return graph;
}

QFontMetrics MeasureOnScreen(const FontSpec& font)
{
    return platform::drawingFont(font).metrics;
}

void DrawRule(DeviceContext& box, int y)
{
    box.line({0, y}, {box.width(), y});
}

void DrawTitle(DeviceContext& box, int window, int height)
{
    const std::string caption = WinCaptionGet(window);
    box.setFont(PrtTitleFont(window, box.width() - 1, height, MeasureOnScreen));
    // A caption wider than the box would get a negative start; 0 keeps its beginning in view.
    box.textOut(std::max((box.width() - box.textWidth(caption)) / 2, 0), (height - box.textHeight()) / 2, caption);
    DrawRule(box, height - 1);
}

/// Returns the height that it took.
int DrawDescription(DeviceContext& box, int window, int room)
{
    box.setFont(PrtFitDescrFont(window, box.width() - 3, room, MeasureOnScreen));
    // Three lines of 14 give 44, the 2 being the rule and a row below the text.
    const int height = DescrLineCount(window) * box.textHeight() + 2;
    int y = box.height() - height;
    DrawRule(box, y);
    for (const std::string& line : DescrLines(window)) {
        box.textOut(1, y + 1, line);
        y += box.textHeight();
    }
    return height;
}

}  // namespace

bool PrtIsColor()
{
    return platform::printerHasColor();
}

float PrtPictAspect(int item)
{
    const PageItem& entry = PageItems.at(item);
    // GraphShare is the graph's part of the item's height: a graph of 600 by 300 with a share of
    // 0.75 makes the item 400 high, an aspect of 1.5.
    const int height = roundToInt(static_cast<float>(WinGraphHeight(entry.ItemWindow)) / entry.GraphShare);
    return static_cast<float>(std::max(WinGraphWidth(entry.ItemWindow), 1)) / static_cast<float>(std::max(height, 1));
}

int PrtHeightFor(int width, int item)
{
    return roundToInt(static_cast<float>(width) / PrtPictAspect(item));
}

int PrtPictWidth()
{
    return PictureWidth;
}

int PrtPictHeight()
{
    return std::clamp(roundToInt(PictureWidth / PrtAreaAspect()), 1, LargestPictureSide);
}

Rect PrtPictRect(DeviceContext& box, int width, int height, int item)
{
    const PageItem& entry = PageItems.at(item);
    Rect graph = Prepare(box, width, height, entry.ItemWindow);
    graph.Top += ShareOf(box, entry.TitleShare);
    graph.Bottom -= ShareOf(box, entry.DescrShare);
    return NotEmpty(graph);
}

Rect PrvPictFrame(DeviceContext& box, int width, int height, int item)
{
    const PageItem& entry = PageItems.at(item);
    Rect graph = Prepare(box, width, height, entry.ItemWindow);
    const DeviceContext::SavedState saved(box);
    if (entry.Title) {
        graph.Top += ShareOf(box, entry.TitleShare);
        DrawTitle(box, entry.ItemWindow, graph.Top);
    }
    // The graph gains whatever the description leaves of its share.
    if (WinDescrVisible(entry.ItemWindow))
        graph.Bottom -= DrawDescription(box, entry.ItemWindow, ShareOf(box, entry.DescrShare));
    return NotEmpty(graph);
}
