/*
 * Works out the paper, its margins and the rectangle left for printing, all in inches, from what
 * the platform reports about the printer. Margins are read through `PrtMargins`, which first
 * carries out a clamp that `PrtClampMarginsOnUse` has left pending, so the layout functions get
 * printable values. The two setup dialogs clamp at once, after the user has answered.
 */
#include "app/printing/paper.h"

#include "app/printing/printing.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/settings.h"
#include "app/services/status.h"
#include "platform/printer.h"
#include "texts/common.h"
#include "texts/printing.h"

#include <algorithm>

PaperMargins PageMargins;

namespace {

/// For a printer that cannot tell.
constexpr QSizeF FallbackPaper{8.25, 11.7};

constexpr float LeastPrintArea = 2;
constexpr float MarginStep = 0.1F;

/// The margins have been set since they were last made printable.
bool MarginsUnclamped = false;

float Along(QSizeF size, bool horizontal)
{
    return static_cast<float>(horizontal ? size.width() : size.height());
}

// Takes the same step off both margins until enough paper lies between them. On paper 8.25 wide,
// margins of 4 and 3 leave 1.25; four steps make them 3.6 and 2.6, which leaves 2.05.
void ClampMarginPair(float& first, float& second, bool horizontal)
{
    const float paper = PrtPaperSize(horizontal);
    const float least = PrtMinMargin(horizontal);
    // In this order a margin that is no number becomes the least one.
    const auto limited = [&](float margin) { return std::max(least, std::min(margin, paper)); };

    first = limited(first);
    second = limited(second);
    // The second condition ends the loop on paper too small for the wanted area: once both margins
    // are at the least one, further steps change nothing.
    while (paper - first - second < LeastPrintArea && std::max(first, second) > least) {
        first = limited(first - MarginStep);
        second = limited(second - MarginStep);
    }
}

}  // namespace

float PrtPaperSize(bool horizontal)
{
    const QSizeF paper = platform::paperSize();
    return Along(paper.isEmpty() ? FallbackPaper : paper, horizontal);
}

float PrtMinMargin(bool horizontal)
{
    return Along(platform::unprintableMargins(), horizontal);
}

float PrtDefaultMargin()
{
    const auto margin = [](bool horizontal) {
        return std::max(PrtPaperSize(horizontal) / 10, PrtMinMargin(horizontal));
    };
    // One margin serves all four sides, so the smaller direction decides: 8.25 by 11.7 paper gives
    // 0.825, if the printer can print that close.
    return std::min(margin(true), margin(false));
}

PageRect PrtPaperRect()
{
    return {0, 0, PrtPaperSize(true), PrtPaperSize(false)};
}

PageRect PrtPrintArea()
{
    const auto [left, top, right, bottom] = PrtMargins();
    return {left, top, PrtPaperSize(true) - left - right, PrtPaperSize(false) - top - bottom};
}

const PaperMargins& PrtMargins()
{
    if (MarginsUnclamped)
        PrtClampMargins();
    return PageMargins;
}

void PrtClampMargins()
{
    MarginsUnclamped = false;
    ClampMarginPair(PageMargins.Left, PageMargins.Right, true);
    ClampMarginPair(PageMargins.Top, PageMargins.Bottom, false);
}

void PrtClampMarginsOnUse()
{
    MarginsUnclamped = true;
}

PageRect PrtFitRect(PageRect rect, float aspect)
{
    const PageRect area = PrtPrintArea();
    if (aspect > 0) {
        // The height passed in is ignored here. A width of 10 with aspect 2 in an area of 6 by 4
        // becomes min(10, 6, 8) = 6, and the height 3.
        rect.Width = std::min({rect.Width, area.Width, area.Height * aspect});
        rect.Height = rect.Width / aspect;
    }
    rect.Width = std::min(rect.Width, area.Width);
    rect.Height = std::min(rect.Height, area.Height);
    // The size has to be limited first: only then can pulling in the right edge not push the left
    // one out.
    rect.Left = std::min(std::max(rect.Left, area.Left), area.right() - rect.Width);
    rect.Top = std::min(std::max(rect.Top, area.Top), area.bottom() - rect.Height);
    return rect;
}

void PgsDialog(QWidget* owner)
{
    const auto [left, top, right, bottom] = PrtMargins();
    const std::optional<QMarginsF> chosen = platform::runPageSetup(
        owner ? owner : MfWindow, LangText(Text::PageSetupCaption), {left, top, right, bottom}, LocIsMetric());
    if (!chosen)
        return;
    PageMargins = {static_cast<float>(chosen->left()), static_cast<float>(chosen->top()),
                   static_cast<float>(chosen->right()), static_cast<float>(chosen->bottom())};
    PrtClampMargins();
}

void PrtPrinterSetup()
{
    platform::runPrinterSetup(MfWindow, LangText(Text::PrintSetupCaption), LangText(Text::ButtonOk));
    // The user may have picked another printer or paper, so the old margins are checked again.
    PrtClampMargins();
    StatEndBusy();
}
