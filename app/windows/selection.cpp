#include "app/windows/selection.h"

#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <utility>

namespace {

/// Newest first, by exchanging each entry with any later one that is newer. Windows made in the same moment come out
/// in the order these exchanges leave them (not by number), and the print and save lists rely on that.
void WinSelectSort(WindowSelection& windows)
{
    for (std::size_t i = 0; i < windows.size(); ++i)
        for (std::size_t j = i; j < windows.size(); ++j)
            if (WindowTable[windows[i]].Created < WindowTable[windows[j]].Created)
                std::swap(windows[i], windows[j]);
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
