/*
 * Keeps the records of all document windows and answers questions about them by number. A slot is
 * in use exactly while its Kind is not None; WinKind checks the range as well, and most queries
 * build on it, so a bad number ends as None instead of reaching outside the array. What depends on
 * the content is asked from the operations of the kind. Saved state rests on three things
 * together: the Modified flag, the window's stamp and the document's stamp count.
 */
#include "app/windows/window_table.h"

#include "app/link/models.h"
#include "app/windows/kind_ops.h"
#include "app/windows/placement.h"

#include <algorithm>
#include <utility>

std::array<WindowRecord, MaxWindows + 1> WindowTable;
int ActiveWindow = 0;
int LastCreatedWindow = 0;
double DocumentStamp = 0;
int DocumentStampCount = 0;

void WinTableInit()
{
    // Entry 0 is left out, as 0 stands for no window.
    for (int window = 1; window <= MaxWindows; ++window)
        WindowTable[window] = {.Slot = window};
    ActiveWindow = 0;
    ArrangeMode = Arrangement::None;
}

int WinFindKindIdx(int kindIndex, WindowKind kind)
{
    for (int window = WinNext(0); window != 0; window = WinNext(window)) {
        if (WinKind(window) == kind && WinKindIndex(window) == kindIndex)
            return window;
    }
    return 0;
}

int WinFreeKindIndex(WindowKind kind)
{
    // Gaps are filled first: with indexes 1, 2 and 4 taken, the result is 3. A kind whose maximum
    // is 0 never enters the loop.
    for (int kindIndex = 1; kindIndex <= WinKindMax(kind); ++kindIndex) {
        if (WinFindKindIdx(kindIndex, kind) == 0)
            return kindIndex;
    }
    return 0;
}

void WinPairLink(int first, int second)
{
    if (!WinInUse(first) || !WinInUse(second))
        return;
    // Earlier partners are not told. If 3 and 5 are linked and then 5 and 7, window 3 still names
    // 5.
    WindowTable[first].Paired = second;
    WindowTable[second].Paired = first;
}

void WinPairUnlink(int window)
{
    if (!WinInUse(window))
        return;
    const int partner = std::exchange(WindowTable[window].Paired, 0);
    // The partner is released only if it points back. In the case of 3 naming 5 while 5 is linked
    // to 7, unlinking 3 leaves 5 and 7 together.
    if (WinInUse(partner) && WindowTable[partner].Paired == window)
        WindowTable[partner].Paired = 0;
}

bool WinInUse(int window)
{
    return WinKind(window) != WindowKind::None;
}

WindowKind WinKind(int window)
{
    return WinNoValid(window) ? WindowTable[window].Kind : WindowKind::None;
}

int WinKindIndex(int window)
{
    return WinInUse(window) ? WindowTable[window].KindIndex : 0;
}

int WinCurveType(int window)
{
    return WinInUse(window) ? WindowTable[window].CurveType : 0;
}

int WinCount(WindowKind kinds)
{
    return static_cast<int>(WinAll(kinds).size());
}

int WinNext(int window)
{
    // Starting at 0 gives the first window, and the 0 after the last one ends a loop over all.
    for (int next = window + 1; next <= MaxWindows; ++next) {
        if (WinInUse(next))
            return next;
    }
    return 0;
}

std::vector<int> WinAll(WindowKind kinds)
{
    std::vector<int> windows;
    for (int window = 1; window <= MaxWindows; ++window) {
        if (KindInSet(WinKind(window), kinds))
            windows.push_back(window);
    }
    return windows;
}

int WinActiveGet()
{
    return ActiveWindow;
}

void WinActiveSet(int window)
{
    ActiveWindow = window;
}

bool WinReady(int window)
{
    return WinNoValid(window) && WindowTable[window].Ready;
}

void WinSetReady(bool ready, int window)
{
    if (WinNoValid(window))
        WindowTable[window].Ready = ready;
}

bool WinRedrawing(int window)
{
    return WinNoValid(window) && WindowTable[window].Redrawing;
}

void WinSetRedrawing(bool redrawing, int window)
{
    if (WinNoValid(window))
        WindowTable[window].Redrawing = redrawing;
}

InstrumentType WinModel(int window)
{
    return static_cast<InstrumentType>(WinNoValid(window) ? WindowTable[window].Model : 0);
}

void WinModelSet(InstrumentType model, int window)
{
    if (WinNoValid(window))
        WindowTable[window].Model = static_cast<int>(model);
}

std::string WinModelName(int window)
{
    return std::string(InsModelName(WinModel(window)));
}

bool WinIsGraphKind(int window)
{
    return KindInSet(WinKind(window), WindowKind::Waveform | WindowKind::Spectrum);
}

bool WinHasDataTable(int window)
{
    return WinIsGraphKind(window) || WinKind(window) == WindowKind::Setup;
}

bool WinIsNormalWave(int window)
{
    return WinKind(window) == WindowKind::Waveform && !WinIsVariant(window);
}

bool WinIsPicture(int window)
{
    return WinKind(window) == WindowKind::Screen && WinIsVariant(window);
}

bool WinIsVariant(int window)
{
    const KindOps* ops = WinOps(window);
    // A kind that doesn't supply IsVariant has no variants.
    return ops && ops->IsVariant && ops->IsVariant(window);
}

bool WinIsEmpty(int window)
{
    const auto isEmpty = [](int one) {
        const KindOps* ops = WinOps(one);
        // A kind without an IsEmpty operation counts as holding something. With no window open,
        // the question for 0 gives true.
        return !ops || (ops->IsEmpty && ops->IsEmpty(one));
    };
    return window == 0 ? std::ranges::all_of(WinAll(), isEmpty) : isEmpty(window);
}

bool WinIsModified(int window)
{
    const auto isModified = [](int one) { return WinInUse(one) && WindowTable[one].Modified; };
    // With no window open this is false.
    return window == 0 ? std::ranges::any_of(WinAll(), isModified) : isModified(window);
}

void WinSetModified(bool modified, int window)
{
    for (const int one : WinOneOrAll(window)) {
        WindowTable[one].Modified = modified;
        // Clearing the flag later doesn't bring the stamp back; the window has to be stamped again
        // to count as part of the document.
        if (modified)
            WinSetSavedStamp(false, one);
    }
}

std::vector<int> WinOneOrAll(int window)
{
    if (window == 0)
        return WinAll();
    return WinInUse(window) ? std::vector{window} : std::vector<int>{};
}

void WinSetSavedStamp(bool stamped, int window)
{
    if (!WinNoValid(window))
        return;
    WindowTable[window].SavedStamp = stamped ? DocumentStamp : 0;
    // Each stamping adds one and removing a stamp takes nothing off, so the count stays at the
    // number of windows the document was given.
    if (stamped)
        ++DocumentStampCount;
}

bool WinIsStamped(int window)
{
    // Before any document is named both values are 0 and agree, so this alone doesn't prove that a
    // window was saved.
    return WinInUse(window) && WindowTable[window].SavedStamp == DocumentStamp;
}

bool WinAllSaved()
{
    // Each test catches something else. With a document of 3 windows, closing one leaves 2 against
    // a count of 3; opening a new one makes it 3 again, but that one lacks the stamp. With no
    // document and one window open, 1 against 0 fails.
    return WinCount() == DocumentStampCount && !WinIsModified(0) && std::ranges::all_of(WinAll(), WinIsStamped);
}
