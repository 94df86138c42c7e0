/*
 * Serves the mouse, the keys and the scroll bars of one waveform window. A left press decides what
 * is dragged and stores it in m_drag, moves act on the kind that is stored, and the release takes
 * it out and finishes it. Moves without a button only set the pointer and the status hint. Scales,
 * cursors and traces live in shared tables and are changed through calls, so a handler must look
 * up the window's record afresh and first ask takesInput.
 */
#include "app/waveforms/forms/wave_form.h"

#include "app/services/forms.h"
#include "app/services/general.h"
#include "app/services/guard.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/waveforms/forms/hit_test.h"
#include "app/waveforms/forms/zoom_keys.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/graph/scroll_bars.h"
#include "app/waveforms/scales/zoom.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/trace_editing.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/commands.h"
#include "app/windows/description/description.h"
#include "app/windows/view.h"
#include "kw47/wav.h"
#include "platform/numbers.h"
#include "texts/waveforms.h"

#include <QCursor>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

Point pointOf(const QMouseEvent& event)
{
    return {event.pos().x(), event.pos().y()};
}

/// Both pictures have the tip of their arrow at the same spot.
QCursor picturePointer(std::string_view name)
{
    constexpr int Size = 32;
    constexpr int Tip = 2;
    return QCursor(FrmIcon(name).pixmap(Size), Tip, Tip);
}

void showTraceHint(TextId hint, int trace)
{
    StatShowText(LangStr1Arg(hint, WvShownOrBlank(trace).Name));
}

}  // namespace

// The bars are children of PbGraph, which therefore has to exist once the base class is
// constructed.
MfWv::MfWv(int window)
    : DocumentForm(window), HsX(new QScrollBar(Qt::Horizontal, PbGraph)), VsY(new QScrollBar(Qt::Vertical, PbGraph))
{
    serveScrollBar(*HsX, WavScaleHScroll, WavScaleHScrollSetup);
    serveScrollBar(*VsY, WavScaleVScroll, WavScaleVScrollSetup);
}

void MfWv::SetWaveHelpIds()
{
    if (WvIsSpecialCurve(number()))
        setHelpIds(Text::ReadingsWindowTopic, Text::ReadingsDescriptionTopic);
    else
        setHelpIds(Text::WaveWindowTopic, Text::WaveDescriptionTopic);
}

void MfWv::onLoad()
{
    SetWaveHelpIds();
}

void MfWv::serveScrollBar(QScrollBar& bar, ScrollHandler handler, ScrollSetup setUp)
{
    bar.hide();
    // Without tracking, valueChanged waits for the end of a drag while sliderMoved reports each
    // step. The two signals can thus stand for a passing and a final position.
    bar.setTracking(false);
    // A child widget inherits the pointer of its parent, and the graph's pointer changes with what
    // lies under the mouse.
    bar.setCursor(Qt::ArrowCursor);
    bar.setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events that the bar does not use would otherwise go on to the graph.
    bar.setAttribute(Qt::WA_NoMousePropagation);

    const auto scroll = [this, &bar, handler, setUp](int value, bool final) {
        Guarded("MfWvScroll", [&] {
            if (!WinReady(number()) || isMinimized())
                return;
            handler(PbGraph->dc(), WvRecord(number()), value, final);
            // Also when the view could not move, the bar must stand for it again.
            if (final && WinReady(number()))
                setUp(bar, WvRecord(number()));
        });
    };
    connect(&bar, &QScrollBar::sliderMoved, this, [scroll](int value) { scroll(value, false); });
    connect(&bar, &QScrollBar::valueChanged, this, [scroll](int value) { scroll(value, true); });
}

void MfWv::onGraphKeyUp(const QKeyEvent& event)
{
    if (!takesInput())
        return;
    // Delete acts on the release of the key. With Shift, or while DescrJustRemoved is set, it does
    // nothing and does not reach the zoom keys either.
    if (event.key() != Qt::Key_Delete)
        ServeZoomKeys(event);
    else if (!event.modifiers().testFlag(Qt::ShiftModifier) && !DescrJustRemoved)
        WvCmdDeleteTrace(true);
}

void MfWv::onGraphMouseDown(const QMouseEvent& event)
{
    if (!takesInput())
        return;
    if (event.button() == Qt::RightButton) {
        if (DocPopupHook)
            DocPopupHook(number());
    } else if (event.button() == Qt::LeftButton && std::holds_alternative<std::monostate>(m_drag) &&
               !WvWinIsEmpty(number()) && isOverPlot(pointOf(event))) {
        // A drag starts only when none is stored, so a further left press cannot replace one that
        // is under way.
        m_drag = startDrag(pointOf(event));
    }
}

void MfWv::onGraphMouseMove(const QMouseEvent& event)
{
    if (!takesInput()) {
        PbGraph->unsetCursor();
        return;
    }
    const Point point = pointOf(event);
    if (event.buttons() == Qt::NoButton) {
        showPointerInfo(point);
    } else if (const auto* cursor = std::get_if<CursorDrag>(&m_drag)) {
        moveCursor(*cursor, point);
    } else if (const auto* trace = std::get_if<TraceDrag>(&m_drag)) {
        showDropTarget(*trace, point);
    } else if (auto* box = std::get_if<ZoomBox>(&m_drag)) {
        box->stretchTo(point, PbGraph->dc());
        // The pointer tells beforehand whether a release would zoom, by the same test that
        // onGraphMouseUp makes.
        PbGraph->setCursor(box->isBigEnough() ? picturePointer("pointers/zoom_box") : QCursor());
    }
}

void MfWv::onGraphMouseUp(const QMouseEvent& event)
{
    if (!takesInput() || event.button() != Qt::LeftButton)
        return;
    const Point point = pointOf(event);
    // The drag is taken out before it is finished, so events that arrive during the command find
    // none. A cursor drag needs no finishing, since moveCursor has already moved the cursor.
    const Drag drag = std::exchange(m_drag, {});
    PbGraph->unsetCursor();
    if (const auto* trace = std::get_if<TraceDrag>(&drag)) {
        dropTrace(*trace, point);
    } else if (const auto* box = std::get_if<ZoomBox>(&drag)) {
        // The box is removed even when it is too small to zoom, as no new drawing would cover it
        // then.
        box->erase(PbGraph->dc());
        if (box->isBigEnough())
            zoomTo(box->rect());
    }
    // Asked again, because the drop or the zoom may have changed the state of the program or the
    // window.
    if (takesInput())
        showPointerInfo(point);
}

void MfWv::onGraphDoubleClick(const QMouseEvent& event)
{
    if (takesInput() && event.button() == Qt::LeftButton)
        WinCmdScaleDialog();
}

bool MfWv::takesInput() const
{
    return PrjIsIdle() && WinReady(number());
}

bool MfWv::isOverPlot(Point point) const
{
    // The point counts only where this window itself would take a drop, which is the same question
    // that dropTrace asks.
    return WinDropTarget(number(), point) == number();
}

// Tests in the same order as startDrag, so pointer and hint announce what a press would take hold
// of. The cross marks a trace that a press would first make active.
void MfWv::showPointerInfo(Point point)
{
    const WaveWindowRecord& view = WvRecord(number());
    const bool overPlot = isOverPlot(point);
    if (const int cursor = overPlot ? HitTestCursor(view, point) : 0; cursor != 0) {
        PbGraph->setCursor(Qt::SizeHorCursor);
        StatShowText(LangStr1Arg(Text::WaveHintCursor, std::to_string(cursor)));
    } else if (const int trace = overPlot ? HitTestTrace(view, point) : 0; trace != 0) {
        const bool active = trace == view.ActiveTrace;
        PbGraph->setCursor(active ? Qt::SizeVerCursor : Qt::CrossCursor);
        showTraceHint(active ? Text::WaveHintActiveTrace : Text::WaveHintOtherTrace, trace);
    } else {
        PbGraph->unsetCursor();
        StatClear();
    }
}

/// A cursor goes before a trace, and a trace before the zoom box.
MfWv::Drag MfWv::startDrag(Point point)
{
    const WaveWindowRecord& view = WvRecord(number());
    if (const int cursor = HitTestCursor(view, point); cursor != 0) {
        PbGraph->setCursor(Qt::SizeHorCursor);
        return CursorDrag{cursor};
    }
    if (const int trace = HitTestTrace(view, point); trace != 0) {
        // The trace becomes active on the press, so a mere click selects it. The row is kept
        // because all later offsets are measured from it.
        WavSetActiveTrace(trace);
        MnUpdateAll();
        PbGraph->setCursor(Qt::SizeVerCursor);
        showTraceHint(Text::WaveHintActiveTrace, trace);
        return TraceDrag{trace, point.Y};
    }
    return ZoomBox(point, view.PlotRect);
}

void MfWv::moveCursor(const CursorDrag& drag, Point point)
{
    const WaveWindowRecord& view = WvRecord(number());
    // The cursor stops at the edge when the mouse leaves the plot: with a plot from 50 to 450,
    // pixel 500 counts as 450. When no sample is found for the resulting x, the cursor stays where
    // it is.
    const int pixel = ClampInt(point.X, view.PlotRect.Left, view.PlotRect.Right);
    const double x =
        WvXcoorXval(pixel, TraceTable[view.ActiveTrace], view.GridRect, WavXDivisions(number(), GraphAxis::X));
    if (const auto sample = WvSnapToSample(x, number(), true))
        WvCursorMoveTo(number(), drag.Number, *sample);
}

void MfWv::showDropTarget(const TraceDrag& drag, Point point)
{
    const int target = WinDropTarget(number(), point);
    // The background counts as a copy too, being neither this window nor NoDropTarget.
    const bool copies = target != number() && target != NoDropTarget;
    // Rows grow downwards, so the start minus the present row is positive for a move up: from 200
    // to 150 gives 50. Outside its own window the trace goes back to offset 0, since a release
    // there would not shift it.
    WvTraceDragOffset(drag.Trace, target == number() ? drag.StartY - point.Y : 0, false);
    showTraceHint(copies ? Text::WaveHintDropTrace : Text::WaveHintActiveTrace, drag.Trace);
    if (copies)
        PbGraph->setCursor(picturePointer("pointers/copy_trace"));
    else
        PbGraph->setCursor(target == number() ? Qt::SizeVerCursor : Qt::ForbiddenCursor);
}

void MfWv::dropTrace(const TraceDrag& drag, Point point)
{
    // The trace may have gone since the press.
    if (!WvTraceValid(drag.Trace))
        return;
    // The passing offset is taken back on each path, so a copy or a forbidden drop leaves the
    // trace unshifted. Over its own window the full offset from the press is then set as final.
    WvTraceDragOffset(drag.Trace, 0, false);
    const int target = WinDropTarget(number(), point);
    if (target == number())
        WvTraceDragOffset(drag.Trace, drag.StartY - point.Y, true);
    else if (target != NoDropTarget)
        WavCmdCopyTrace(drag.Trace, target == DropOnBackground ? NewWaveWindow : target);
}

// Makes the box fill the grid. A box 100 wide in a grid of 400 gives a share of 0.25, so 8 per
// division becomes 2. The left edge becomes the start and the middle row the centre, converted for
// each trace by its own scale.
void MfWv::zoomTo(const Rect& box)
{
    const CommandScope command;
    const Rect& grid = WvRecord(number()).GridRect;
    const double widthShare = static_cast<double>(box.Right - box.Left) / std::max(grid.Right - grid.Left, 1);
    const double heightShare = static_cast<double>(box.Bottom - box.Top) / (grid.Bottom - grid.Top);
    const int middle = platform::roundToInt((box.Top + box.Bottom) / 2.0);

    // All states are worked out before one is applied, because the conversions read the present
    // scales. No trace number is filled in, so the states must keep the order of WvTraces.
    std::vector<TraceZoomState> states;
    for (const int trace : WvTraces(number())) {
        const TraceRecord& record = TraceTable[trace];
        states.push_back({.XStart = WvXcoorXval(box.Left, record, grid, WavXDivisions(number(), GraphAxis::X)),
                          .XPerDiv = widthShare * record.XPerDiv,
                          .YCentre = WvYcoorYval(middle, record, grid, WavXDivisions(number(), GraphAxis::Y)),
                          .YPerDiv = heightShare * record.YPerDiv});
    }
    WavScaleZoomApply(number(), states, true);
}

MfWv& WvBindForm(int window)
{
    // A cast to a reference cannot yield null: if the window has a form of another kind, it throws
    // std::bad_cast.
    return dynamic_cast<MfWv&>(WinBindForm(window));
}
