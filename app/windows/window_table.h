// The table of document windows. Modules pass window numbers, 1 to `MaxWindows`, and never window objects.
// Unless said otherwise, a query about a number that is not in use gives 0 or false, and a setter ignores it.
#pragma once

#include "kw47/window_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class InstrumentType : std::int16_t;

/// Indexed by window number; entry 0 is never used.
extern std::array<WindowRecord, MaxWindows + 1> WindowTable;

/// Survives the loss of focus to a dialog or another program.
extern int ActiveWindow;
/// The window that `WinCreate` returned last.
extern int LastCreatedWindow;

void WinTableInit();

// Making and releasing.

struct WindowRequest {
    WindowKind Kind = WindowKind::None;
    int CurveType = 0;
    WindowPlacement Placement = {};

    bool Reuse = false;             ///< refill a window that matches, if there is one
    int Preferred = 0;              ///< tried first for reuse
    bool MultiCurve = false;        ///< the new content has several positions to step through
    std::vector<int> Sources = {};  ///< of a waveform window's traces, in order
};

struct WindowSlot {
    int Window = 0;       ///< 0 when none was obtained; the user has been asked or told
    bool Reused = false;  ///< it matched, and has kept its caption and description
};

/// Takes a matching window, a free slot or, after asking, the oldest window of a full kind, and initialises its record.
/// The kind then initialises its own record and calls `WinBindForm`. Without that, the window is a mere record.
WindowSlot WinCreate(const WindowRequest& request);

/// While one lives, the windows that `WinCreate` makes share the time at which it began. The window lists, newest
/// first, leave windows of equal times in the order of their numbers, so the windows of one file keep the file's order.
/// An inner one changes nothing.
class WinCreationMoment {
public:
    WinCreationMoment();
    ~WinCreationMoment();
    WinCreationMoment(const WinCreationMoment&) = delete;
    WinCreationMoment& operator=(const WinCreationMoment&) = delete;

private:
    bool m_outermost;
};

/// Frees the kind's data, the form if there is one, and the slot. Nothing is asked.
void WinRelease(int window);

/// How many windows of a kind there can be.
constexpr int WinKindMax(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Waveform:
        return 25;
    case WindowKind::Spectrum:
        return 15;
    case WindowKind::Screen:
    case WindowKind::Setup:
        return 24;
    default:
        return 0;
    }
}

/// The lowest unused index of the kind; 0 when it is full.
int WinFreeKindIndex(WindowKind kind);
/// The window with that index in its kind; 0 when there is none.
int WinFindKindIdx(int kindIndex, WindowKind kind);

/// Paired windows step together.
void WinPairLink(int first, int second);
void WinPairUnlink(int window);

// Queries and setters.

constexpr bool WinNoValid(int window)
{
    return window >= 1 && window <= MaxWindows;
}

bool WinInUse(int window);
WindowKind WinKind(int window);
int WinKindIndex(int window);
int WinCurveType(int window);

int WinCount(WindowKind kinds = WindowKind::All);
/// The next window in use after `window`; 0 gives the first, and follows the last.
int WinNext(int window);
/// The windows in use, in ascending order.
std::vector<int> WinAll(WindowKind kinds = WindowKind::All);
/// That window if it is in use, or for 0 all.
std::vector<int> WinOneOrAll(int window);

int WinActiveGet();
void WinActiveSet(int window);

bool WinReady(int window);
void WinSetReady(bool ready, int window);
bool WinRedrawing(int window);
void WinSetRedrawing(bool redrawing, int window);

/// While it lives, the window ignores its resize events.
class [[nodiscard]] RedrawingScope {
public:
    explicit RedrawingScope(int window) : m_window(window), m_previous(WinRedrawing(window))
    {
        WinSetRedrawing(true, window);
    }
    ~RedrawingScope() { WinSetRedrawing(m_previous, m_window); }
    RedrawingScope(const RedrawingScope&) = delete;
    RedrawingScope& operator=(const RedrawingScope&) = delete;

private:
    int m_window;
    bool m_previous;
};

/// The instrument that the window's content came from.
InstrumentType WinModel(int window);
void WinModelSet(InstrumentType model, int window);
std::string WinModelName(int window);

/// Waveforms and spectra, which have cursors and a grid.
bool WinIsGraphKind(int window);
bool WinHasDataTable(int window);
/// A waveform window that is no recording of meter readings.
bool WinIsNormalWave(int window);
/// A screen window that shows a picture file.
bool WinIsPicture(int window);
/// A recording of meter readings or a picture file, which have their own title and icon.
bool WinIsVariant(int window);
/// Holds nothing worth saving; true for a number not in use. 0 asks whether that goes for all windows.
bool WinIsEmpty(int window);

// Unsaved changes.

/// 0 asks whether any window has some.
bool WinIsModified(int window);
/// 0 means all windows. A modified window loses its stamp.
void WinSetModified(bool modified, int window);
/// The day number at which the document got its name. Every window that it holds is stamped with it, so the open
/// windows are exactly the document while all have the stamp and there are `DocumentStampCount` of them. The files
/// set both when they name the document.
extern double DocumentStamp;
extern int DocumentStampCount;

void WinSetSavedStamp(bool stamped, int window);
bool WinIsStamped(int window);
/// The open windows are exactly those of the document file, and unchanged.
bool WinAllSaved();
