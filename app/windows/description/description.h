// The description of a window: up to ten lines under its graph. While the window is open they live in its line boxes;
// savers copy them into the record first, and loaders show them afterwards.
#pragma once

#include "platform/graphics.h"

#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QWidget;

// Lines.

int DescrLineCount(int window);
/// Characters in a line. For a picture file it depends on the picture, so load that first.
int DescrLineLen(int window);
/// As the boxes hold them now.
std::vector<std::string> DescrLines(int window);

/// Ignores a count outside 0..10. Without a line the description is hidden.
void DescrSetLineCount(int count, int window);
void DescrAddLines(int delta, int window);

/// From the boxes into the record.
void DescrStore(int window);
/// From the record into the boxes, without trailing blanks and cut to the line length.
void DescrShowStored(int window);

/// The stored lines as files hold them, each followed by a NUL.
std::string DescrToText(int window);
/// Stores the lines of such a text. What does not fit a line goes in front of the next.
void DescrFromText(int window, std::string_view text);

// Looks. Sizes are pixels.

struct DescrColorPair {
    Color Back;
    Color Fore;
};

DescrColorPair DescrColors(int window);
FontSpec DescrFont(int window);

int DescrLineHeight(int window);
int DescrCharWidth(int window);
/// Of all lines with their separator; 0 when hidden.
int DescrHeightPx(int window);
/// Of a full line; 0 when hidden.
int DescrLineWidthPx(int window);
/// What a line may take of the graph's width.
int DescrWidthPx(int window);

/// Chooses the largest font with which a full line fits `width`.
void DescrFitFont(int window, int width);
/// The same, unless the graph already has that width. Returns `DescrHeightPx`.
int DescrFitFontTo(int window, int width);

// The area on the form.

/// Shows, recolours or hides it, as the record says. Every kind calls this when it draws.
void DescrRefresh(int window);
void DescrShow(int window);
void DescrHide(int window);
/// Places the separator and the lines under the graph.
void DescrLayout(int window);
void DescrApplyColors(int window);
/// Makes the form as high as graph and description, or lays it out anew when it is maximised.
void DescrFitWindow(int window);
/// Scrolls the main frame's client area to a line, counted from 0.
void DescrScrollIntoView(int window, int line);

// Keys and the selection.

/// Whether `receiver` is a description line that uses the key. It then wins over a menu with the same shortcut.
bool DescrTakesKey(const QWidget& receiver, const QKeyEvent& event);

bool DescrHasSelection(int window);
void DescrSelClear(int window);
/// Without a selection the clipboard is left alone.
void DescrCopySelection(int window);

/// The key pressed last has removed the description's only line. Its release must not delete a trace as well.
extern bool DescrJustRemoved;
