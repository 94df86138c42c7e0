/*
 * Draws the view of a setup window on three kinds of target. The display uses the window's own
 * record, so the area fitted there stays in it. Printing and preview share one function that works
 * on a copy of the record, with its own area and colours. The clipboard picture starts from the
 * window as shown, and the user text is then written over it line by line.
 */
#include "app/screens/setup/setup_drawing.h"

#include "app/link/user_text.h"
#include "app/printing/print_picture.h"
#include "app/screens/setup/setup_form.h"
#include "app/screens/setup/setup_view.h"
#include "app/screens/setup/text_box.h"
#include "app/services/guard.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "texts/windows.h"

namespace {

void DrawOnForm(int window, bool full)
{
    const MfSu& form = SuSelectForm(window);
    DescrRefresh(window);
    WinRefreshCaption(window);

    SetupWindowRecord& record = SuRecord(window);
    platform::DeviceContext& box = form.PbGraph->dc();
    record.ViewRect = box.bounds();
    box.setBackColor(record.ColBg);
    box.clear();
    form.TbSetup->setColors(record.ColBg, record.ColText);
    SuDrawView(box, record, ViewMedium::Display, full);
}

void StGraphToPb(int window, platform::DeviceContext& box, const Rect& area)
{
    if (!WinReady(window))
        return;
    Guarded("StGraphToPbError", [&] {
        // A copy, so that the paper's area and colours do not reach the window's record.
        SetupWindowRecord record = SuRecord(window);
        record.ViewRect = area;
        // Without colour printing, the view goes out as black text on white whatever the window's
        // colours are.
        if (!PrtIsColor()) {
            record.ColBg = White;
            record.ColText = Black;
        }
        SuDrawView(box, record, ViewMedium::Paper, true);
    });
}

}  // namespace

bool SuDraw(int window, bool full)
{
    if (!WinReady(window))
        return false;
    const BusyStatus busy(Text::BusyDrawing, WinStatusName(window));
    try {
        DrawOnForm(window, full);
        return true;
    } catch (const std::exception& failure) {
        WinFailClose(window, "SuDraw", failure);
        return false;
    }
}

void SuFitWindow(int window)
{
    MfSu& form = SuSelectForm(window);
    if (ArrangeMode == Arrangement::Cascade) {
        const WindowRecord& record = WindowTable[window];
        // The description's height depends on the width it is fitted to, so it is worked out for
        // the default width and added to the height of the graph.
        form.setClientSize(record.DefGraphWidth, record.DefGraphHeight + DescrFitFontTo(window, record.DefGraphWidth));
    }
    // The graph is placed before the drawing, because `DrawOnForm` fits the view to the bounds of
    // its box.
    FrmPlaceGraph(form);
    WinDraw(window, true);
}

void SuRenderToPb(int window, platform::DeviceContext& box)
{
    WinRenderShown(window, box);
    if (!SuHasText(window))
        return;

    const SetupWindowRecord& record = SuRecord(window);
    const SetupTextBox& textBox = *SuSelectForm(window).TbSetup;
    box.setFont(record.ViewFont);
    box.setForeColor(record.ColText);
    for (int line = 0; line < SuTextLines(WinModel(window)); ++line)
        box.textOut(textBox.x(), textBox.y() + line * box.textHeight(), SuTextPart(line + 1, textBox.text(), '\r'));
}

void SuPrint(int window, int item, platform::DeviceContext& box)
{
    StGraphToPb(window, box, PrtPictRect(box, PrtPictWidth(), PrtPictHeight(), item));
}

void SuPreview(int window, int item, platform::DeviceContext& box)
{
    const int width = WinGraphWidth(window);
    StGraphToPb(window, box, PrvPictFrame(box, width, PrtHeightFor(width, item), item));
}
