// Choosing the windows that a command works on.
#pragma once

#include "kw47/window_record.h"

#include <vector>

/// Window numbers.
using WindowSelection = std::vector<int>;

/// `Count` follows the last operation and is none.
enum class SelectOperation { Print = 0, Save = 1, AddToPage = 2, TraceTarget = 3, Count };

/// The open windows of the kinds, newest first. Picture files count only among all kinds, or when asked for.
WindowSelection WinSelectList(WindowKind kinds, bool includePictures = false);

/// The active window, if it is of one of the kinds.
WindowSelection WinSelectActive(WindowKind kinds);

/// Lets the user choose when two or more windows qualify; empty after Cancel. The dialog starts with the active window
/// selected, or, when `window` is 0, with those that have unsaved changes.
WindowSelection WinSelectDialog(WindowKind kinds, SelectOperation operation, int window);

/// In place of a window to preselect: all that have unsaved changes.
inline constexpr int PreselectUnsaved = -1;

/// The same for any list. A `preselect` of 0 is the active window.
WindowSelection WinSelectFrom(const WindowSelection& candidates, SelectOperation operation, int preselect);
