// Closing windows, and the question about their unsaved changes.
#pragma once

#include <exception>
#include <string_view>

/// Removes form and slot together, without asking.
void WinClose(int window);
/// `WinClose`, and the message that memory ran out.
void WinCloseNoMemory(int window);
/// `WinClose` of a half-built window, and the report of what `procedure` threw.
void WinFailClose(int window, std::string_view procedure, const std::exception& failure);

/// What a No to the save question does with the changes.
enum class UnsavedOnNo {
    GiveUp,  ///< the window is closing: it counts as saved, so that nothing asks again
    Keep,    ///< nothing closes yet, and a later close asks again
};

/// Offers to save the changes of a window, or with 0 of all. False when the user cancels the closing.
bool WinQuerySave(int window, UnsavedOnNo onNo = UnsavedOnNo::GiveUp);
/// Where the user chose to save, offers Save As for the window. The dialog belongs to the files, which sit above the
/// windows, so the shell registers `FileSaveAsDlg` here at start-up. False when nothing was saved.
inline bool (*WinSaveAsHook)(int window) = nullptr;
/// The user's request to close a window. It is refused silently unless the program is idle.
bool WinOnQueryUnload(int window);

/// Switches the Close item of a window's system menu, or with 0 of all windows.
void WinSysMenuClose(int window, bool enable);
