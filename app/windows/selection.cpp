#include "app/windows/selection.h"

#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <functional>

namespace {

void WinSelectSort(WindowSelection& windows)
{
    std::ranges::stable_sort(windows, std::greater(), [](int window) { return WindowTable[window].Created; });
}

}  // namespace

WindowSelection WinSelectList(WindowKind kinds, bool includePictures)
{
    WindowSelection windows = WinAll(kinds);
    if (kinds != WindowKind::All && !includePictures)
        std::erase_if(windows, WinIsPicture);
    WinSelectSort(windows);
    return windows;
}

WindowSelection WinSelectActive(WindowKind kinds)
{
    return KindInSet(WinKind(ActiveWindow), kinds) ? WindowSelection{ActiveWindow} : WindowSelection{};
}

WindowSelection WinSelectDialog(WindowKind kinds, SelectOperation operation, int window)
{
    return WinSelectFrom(WinSelectList(kinds), operation, window != 0 ? 0 : PreselectUnsaved);
}

WindowSelection WinSelectFrom(const WindowSelection& candidates, SelectOperation operation, int preselect)
{
    if (candidates.size() < 2)
        return candidates;
    FmWinSel dialog(candidates, operation, preselect == 0 ? ActiveWindow : preselect);
    return DlgShowModal(dialog) == DialogResult::Accepted ? dialog.chosen() : WindowSelection{};
}
