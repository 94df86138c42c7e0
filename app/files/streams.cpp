/*
 * Prepares the file records that loaders work with and carries a window from a file through its
 * first and last step. MakeLoadedWindow picks the state and place and claims the window before its
 * content is read. ShowLoadedWindow runs once the content is in place, and only there does the
 * chosen state take effect.
 */
#include "app/files/streams.h"

#include "app/files/window_links.h"
#include "app/link/waits.h"
#include "app/waveforms/scales/titles.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "platform/termination.h"

#include <utility>

KwFile KwfInitFileRec(KwFileKind kind)
{
    return {.Kind = kind};
}

KwFile KwfInitReadRec(KwFileKind kind)
{
    return {.Kind = kind, .CutShort = IntvCutShort};
}

bool KwfReadCutShort()
{
    if (!IntvCutShort())
        return false;
    // Only a request by the system is traced, not a stop by the user, and the flag keeps it to one
    // trace in the whole run.
    static bool traced = false;
    if (platform::terminationRequested() && !std::exchange(traced, true))
        platform::traceEnd("the file is left unread");
    return true;
}

TraceRecord TraceWithTitles(int trace)
{
    TraceRecord copy = TraceTable[trace];
    copy.XTitle = WavScaleXTitle(trace);
    copy.YTitle = WavScaleYTitle(trace);
    return copy;
}

LoadedWindow MakeLoadedWindow(WindowKind kind, int curveType, const std::optional<WindowPlacement>& placement,
                              int storedState)
{
    // State and placement are used together or not at all: without a placement, even a window
    // stored as minimized opens normal.
    const bool asStored = placement && storedState != static_cast<int>(WindowState::Maximized);
    const bool minimized = asStored && storedState == static_cast<int>(WindowState::Minimized);
    const WindowState state = minimized ? WindowState::Minimized : WindowState::Normal;
    const int window = KwfMakeWindow(kind, curveType, state, asStored ? *placement : WinDefaultPlacement(kind));
    if (window != 0)  // a refilled window drops the links that it was given earlier in this file
        KwfForgetLinks(window);
    return {window, state};
}

bool ShowLoadedWindow(const KwFile& file, const LoadedWindow& window)
{
    const bool drawn = WinDrawNew(window.Number);
    platform::runPendingEvents();
    if (drawn) {
        WinSetState(window.State, window.Number);
        WinBringToFront(window.Number);
    }
    // This is also done after a failed drawing, so such a window does not count as modified
    // either.
    WinSetModified(false, window.Number);
    if (file.Kind == KwFileKind::Container)
        WinSetSavedStamp(true, window.Number);
    return drawn;
}
