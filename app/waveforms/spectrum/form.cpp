/*
 * Mouse events on the graph drag cursors, open the popup or open the scale dialog. A press stores
 * the number of the cursor under the pointer, moves with a button down pass their x to that
 * cursor, and the release clears the number again. While the project is not idle, the handlers do
 * nothing.
 */
#include "app/waveforms/spectrum/form.h"

#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/waveforms/spectrum/cursors.h"
#include "app/windows/commands.h"
#include "texts/spectrum.h"
#include "texts/windows.h"

#include <utility>

MfSp::MfSp(int window) : DocumentForm(window)
{
    setHelpIds(Text::KindSpectrum, Text::SpDescriptionHelp);
}

int MfSp::cursorAt(const QMouseEvent& event) const
{
    return SpCursorHit(number(), {event.pos().x(), event.pos().y()});
}

void MfSp::onGraphMouseDown(const QMouseEvent& event)
{
    if (!PrjIsIdle())
        return;
    // 0 stands for no drag. A further left press during a drag therefore keeps the cursor already
    // held.
    if (event.button() == Qt::LeftButton && m_draggedCursor == 0) {
        m_draggedCursor = cursorAt(event);
        if (m_draggedCursor != 0)
            MouseSetPointer(Qt::SizeHorCursor);
    } else if (event.button() == Qt::RightButton) {
        if (DocPopupHook)
            DocPopupHook(number());
    }
}

void MfSp::onGraphMouseMove(const QMouseEvent& event)
{
    if (!PrjIsIdle())
        return;
    // With a button down there is no hit test, so a drag begun beside the cursors neither picks
    // one up nor changes the pointer.
    if (event.buttons() != Qt::NoButton) {
        if (m_draggedCursor != 0)
            SpCursorDragTo(number(), m_draggedCursor, event.pos().x());
    } else if (const int cursor = cursorAt(event); cursor != 0) {
        StatShowText(LangText(Text::SpHintCursor, {QString::number(cursor)}));
        MouseSetPointer(Qt::SizeHorCursor);
    } else {
        MouseReset();
    }
}

void MfSp::onGraphMouseUp(const QMouseEvent& event)
{
    // A release while busy leaves the drag on, so that it ends with the next release.
    if (PrjIsIdle() && event.button() == Qt::LeftButton && std::exchange(m_draggedCursor, 0) != 0)
        MouseUpdate();
}

void MfSp::onGraphDoubleClick(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton && PrjIsIdle())
        WinCmdScaleDialog();
}
