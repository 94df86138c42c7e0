// Taking and releasing the slots of the window table.
#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/services/day_number.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/windows/captions.h"
#include "app/windows/document_form.h"
#include "app/windows/kind_ops.h"
#include "app/windows/stepping.h"
#include "app/windows/window_table.h"
#include "texts/windows.h"

#include <algorithm>
#include <optional>

namespace {

/// Of the outermost `WinCreationMoment` that lives.
std::optional<double> SharedCreationTime;

bool ShowsSources(int window, const WindowRequest& request)
{
    // A kind without TraceSources matches any request. Otherwise number and order must agree, each
    // shown value being the wanted one plus the curve type: sources 1 and 2 with curve type 10
    // match only a window that shows 11 and 12.
    const auto traceSources = WinOps(window)->TraceSources;
    return !traceSources || std::ranges::equal(traceSources(window), request.Sources, [&](int shown, int wanted) {
        return shown == wanted + request.CurveType;
    });
}

bool WinMatches(int window, const WindowRequest& request)
{
    // The kind is compared first, which turns away numbers not in use, such as a Preferred of 0,
    // before ShowsSources goes through the window's operations.
    return WinKind(window) == request.Kind && WinModel(window) == ConnectedType &&
           WinCurveType(window) == request.CurveType && WinIsMultiCurve(window) == request.MultiCurve &&
           ShowsSources(window, request);
}

int MatchingWindow(const WindowRequest& request)
{
    if (WinMatches(request.Preferred, request))
        return request.Preferred;
    for (const int window : WinAll(request.Kind)) {
        if (WinMatches(window, request))
            return window;
    }
    return 0;
}

int WinSlotAlloc(WindowKind kind, int kindIndex)
{
    for (int window = 1; window <= MaxWindows; ++window) {
        if (!WinInUse(window)) {
            // The whole record is replaced, so nothing of the slot's previous window remains.
            WindowTable[window] = {.Slot = window, .Kind = kind, .KindIndex = kindIndex};
            return window;
        }
    }
    MsgShowId(Text::TooManyWindows);
    return 0;
}

int OldestWindow(WindowKind kind)
{
    const std::vector<int> windows = WinAll(kind);
    // Among windows made at the same time, the lowest number is taken.
    const auto oldest = std::ranges::min_element(windows, {}, [](int window) { return WindowTable[window].Created; });
    return oldest == windows.end() ? 0 : *oldest;
}

WindowSlot WinSlotChoose(const WindowRequest& request)
{
    if (const int match = request.Reuse ? MatchingWindow(request) : 0)
        return {.Window = match, .Reused = true};
    if (const int kindIndex = WinFreeKindIndex(request.Kind))
        return {.Window = WinSlotAlloc(request.Kind, kindIndex)};
    // An overwritten window keeps its slot and kind index but isn't marked as reused, so WinCreate
    // resets its caption and description. With 15 spectra open, a request for another one that
    // matches none gets here.
    return {.Window = MsgAskOnce(Text::AskOverwriteOldest) == Answer::Yes ? OldestWindow(request.Kind) : 0};
}

void WinSlotClear(int window)
{
    // The link must go while the kind is still set, because WinPairUnlink ignores a window that is
    // not in use.
    WinPairUnlink(window);
    WindowTable[window].Kind = WindowKind::None;
}

/// The kind of repeated transfer that fills such a window.
TransferKind WinTransferKind(int window)
{
    switch (WinKind(window)) {
    case WindowKind::Waveform:
        return WinIsNormalWave(window) ? TransferKind::Waveform : TransferKind::Meter;
    case WindowKind::Setup:
        return TransferKind::Setup;
    default:
        return TransferKind::Screen;
    }
}

}  // namespace

// Whether this is the outermost moment is settled before the body sets the time. An inner one
// finds a time present, and its destructor leaves it alone.
WinCreationMoment::WinCreationMoment() : m_outermost(!SharedCreationTime)
{
    if (m_outermost)
        SharedCreationTime = DayNumberNow();
}

WinCreationMoment::~WinCreationMoment()
{
    if (m_outermost)
        SharedCreationTime.reset();
}

WindowSlot WinCreate(const WindowRequest& request)
{
    const WindowSlot slot = WinSlotChoose(request);
    if (slot.Window == 0)
        return slot;

    // A refilled or overwritten window may still have a partner, which would go on stepping along
    // with the new content.
    WinPairUnlink(slot.Window);
    WindowRecord& record = WindowTable[slot.Window];
    record.Ready = false;
    record.Redrawing = false;
    record.RedrawPending = false;
    record.Modified = false;
    record.SavedStamp = 0;
    record.CurveType = request.CurveType;
    record.Created = SharedCreationTime.value_or(DayNumberNow());
    record.Placement = request.Placement;
    WinModelSet(ConnectedType, slot.Window);

    if (!slot.Reused) {
        record.Caption = WinDefaultCaption();
        record.DescrVisible = false;
        record.DescrCount = 0;
        record.Descr = {};
        record.ViewDb = false;
        record.Cursors = CursorState::Hidden;
    }
    LastCreatedWindow = slot.Window;
    return slot;
}

void WinRelease(int window)
{
    if (const KindOps* ops = WinOps(window)) {
        const WindowKind kind = WinKind(window);
        // Kind and transfer kind are read before anything is freed: afterwards the slot has no
        // kind, and a recording could not be told from a normal waveform.
        const TransferKind transferKind = WinTransferKind(window);
        ops->FreeData(window);
        WinSlotClear(window);
        WinUnloadForm(window);
        // The slot is already cleared, so this window no longer counts. Recordings and normal
        // waveforms count as one kind here, so either sort still open prevents the reset.
        if (WinCount(kind) == 0 && MultTrKind == transferKind)
            MultTrResetCount();
    }
    PrjUpdateCaption();
}
