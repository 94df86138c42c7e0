// The description's area on the form: its font, size and colours.
#include "app/services/forms.h"
#include "app/services/main_window.h"
#include "app/windows/description/editor.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "platform/fonts.h"
#include "platform/numbers.h"

#include <QFontMetricsF>
#include <QScrollBar>

namespace {

/// The separator, and a row of pixels under the last line.
constexpr int AreaMargin = 2;

int ShownLines(const DocumentForm& form)
{
    // `isHidden` tells whether a box itself was hidden, so the count also holds while the form is
    // not on screen; `isVisible` would give 0 then.
    return static_cast<int>(std::ranges::count_if(form.TbDescr, [](const LineBox* box) { return !box->isHidden(); }));
}

/// Hides the boxes from `first` on. If one has the focus, the toolkit would hand it to another window.
void HideBoxes(DocumentForm& form, int first)
{
    for (int line = first; line < MaxDescrLines; ++line) {
        LineBox* box = form.TbDescr[line];
        // The focus moves before the box is hidden: to the last line that stays, or to the graph
        // when none does. Windows that are not active must not take the focus.
        if (box == form.Client->focusWidget() && form.number() == ActiveWindow)
            (first > 0 ? static_cast<QWidget*>(form.TbDescr[first - 1]) : form.PbGraph)->setFocus();
        box->hide();
    }
}

}  // namespace

DescrColorPair DescrColors(int window)
{
    return {WinBackColor(window), WinTextColor(window)};
}

FontSpec DescrFont(int window)
{
    const DocumentForm* form = WinForm(window);
    return form ? form->Font : FontSpec();
}

int DescrLineHeight(int window)
{
    return platform::drawingFont(DescrFont(window)).metrics.height();
}

int DescrCharWidth(int window)
{
    return platform::drawingFont(DescrFont(window)).metrics.horizontalAdvance(' ');
}

int DescrHeightPx(int window)
{
    // Three lines of 16 pixels give 3 * 16 + 2 = 50.
    return WinDescrVisible(window) ? DescrLineCount(window) * DescrLineHeight(window) + AreaMargin : 0;
}

int DescrLineWidthPx(int window)
{
    return WinDescrVisible(window) ? DescrCharWidth(window) * DescrLineLen(window) : 0;
}

int DescrWidthPx(int window)
{
    return WinGraphWidth(window) - 2;
}

void DescrFitFont(int window, int width)
{
    DocumentForm* form = WinForm(window);
    if (!form || !WinDescrVisible(window))
        return;
    // Grows until the line is too wide, then steps back. For a width of 400 and 80 characters, a
    // blank of 5 pixels gives 400 and still fits; the next size, say 6, gives 480, and the second
    // loop returns to 5. Either loop also ends when there is no further size.
    bool changed = true;
    while (changed && DescrLineWidthPx(window) <= width)
        changed = FrmFontUp(form->Font);
    changed = true;
    while (changed && DescrLineWidthPx(window) > width)
        changed = FrmFontDown(form->Font);
}

int DescrFitFontTo(int window, int width)
{
    DocumentForm* form = WinForm(window);
    if (!form || !WinDescrVisible(window))
        return 0;
    // A reference, so each step changes the form's own font and `lineWidth` measures the new size.
    FontSpec& font = form->Font;
    // Here the line is measured as a whole, not as a rounded blank times the length.
    const auto lineWidth = [&] {
        const QFontMetricsF metrics(platform::drawingFont(font).font);
        return platform::roundToInt(DescrLineLen(window) * metrics.horizontalAdvance(' '));
    };

    const int graph = WinGraphWidth(window);
    if (width < graph) {
        // The first loop goes up to the first size that reaches the width, the second goes down
        // until the line no longer exceeds it. The second steps down before it measures, so it
        // takes at least one step if a smaller size exists.
        while (lineWidth() < width && FrmFontUp(font)) {
        }
        while (FrmFontDown(font) && lineWidth() > width) {
        }
    } else if (width > graph) {
        // For a width of 500 and sizes that give 480 and 560, it goes up to 560 and one step back.
        // A size that gives exactly 500 is kept.
        while (FrmFontUp(font)) {
            if (lineWidth() >= width) {
                if (lineWidth() > width)
                    FrmFontDown(font);
                break;
            }
        }
    }
    return DescrHeightPx(window);
}

void DescrRefresh(int window)
{
    if (WinDescrVisible(window)) {
        // `DescrShow` returns early when the right number of lines is already shown, so the
        // colours are applied separately.
        DescrShow(window);
        DescrApplyColors(window);
    } else {
        DescrHide(window);
    }
}

void DescrShow(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || !WinDescrVisible(window) || ShownLines(*form) == DescrLineCount(window))
        return;

    // Must be read before `DescrLayout` shows the boxes. The font is fitted only when the
    // description appears; adding a line later keeps its size.
    const bool appears = ShownLines(*form) == 0;
    if (appears)
        DescrFitFont(window, DescrWidthPx(window));
    DescrLayout(window);
    DescrApplyColors(window);
    // Setting the caret also takes the focus, which only the active window may do.
    if (appears && window == ActiveWindow)
        DescrSetCaret(window, 0, 0);
    DescrFitWindow(window);
}

void DescrHide(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || ShownLines(*form) == 0)
        return;
    DescrSelClear(window);
    form->LnDescr->hide();
    HideBoxes(*form, 0);
    // The height comes from `WinDescrVisible` and not from the boxes, so the form shrinks to the
    // graph only if the record already says hidden.
    DescrFitWindow(window);
}

void DescrLayout(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || !WinDescrVisible(window))
        return;
    const int top = form->PbGraph->height();
    const int lineHeight = DescrLineHeight(window);
    form->LnDescr->setGeometry(0, top, form->clientWidth(), 1);
    form->LnDescr->show();
    for (int line = 0; line < DescrLineCount(window); ++line) {
        LineBox* box = form->TbDescr[line];
        // Below a graph 300 pixels high the separator is at 300, and lines of 16 pixels start at
        // 301, 317 and 333. They end before 349, which leaves one row of the 350 that
        // `DescrHeightPx` makes room for.
        box->setGeometry(1, top + 1 + line * lineHeight, form->clientWidth(), lineHeight);
        box->show();
        box->update();
    }
    // Surplus boxes go last, when the line that may inherit the focus is already shown.
    HideBoxes(*form, DescrLineCount(window));
}

void DescrApplyColors(int window)
{
    const DocumentForm* form = WinForm(window);
    if (!form)
        return;
    const DescrColorPair colors = DescrColors(window);
    WinApplyBackColor(window);
    FrmSetBackColor(*form->LnDescr, colors.Fore);
    // Hidden boxes are coloured too, so a line added later appears in the right colours.
    for (LineBox* box : form->TbDescr)
        box->setColors(colors.Back, colors.Fore);
}

void DescrFitWindow(int window)
{
    DocumentForm* form = WinForm(window);
    if (!form || WinRedrawing(window))
        return;
    // Only a window of normal size may be resized; others keep their size and are redrawn.
    if (WinStateGet(window) != WindowState::Normal) {
        WinRedrawNow(window);
        return;
    }
    // The scope spans the resize, and calls that arrive while `WinRedrawing` holds return above.
    const RedrawingScope redrawing(window);
    form->setClientSize(form->clientWidth(), form->PbGraph->height() + DescrHeightPx(window));
}

void DescrScrollIntoView(int window, int line)
{
    if (!WinDescrVisible(window))
        return;
    const LineBox& box = DescrBox(window, line);
    const QWidget* view = MfClient->viewport();
    const int top = box.mapTo(view, QPoint()).y();
    // In a view 500 high, a line of 16 at 490 gives 6, and the bar moves down by 6. A line at -20
    // gives a negative value, so the bar moves up by 20. A line in full view moves nothing.
    const int hiddenBelow = top + box.height() - view->height();
    QScrollBar* bar = MfClient->verticalScrollBar();
    bar->setValue(bar->value() + (hiddenBelow > 0 ? hiddenBelow : std::min(top, 0)));
}
