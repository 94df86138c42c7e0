// The lines of a description: in the boxes, in the record, and as the text that files hold.
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/windows/description/editor.h"
#include "app/windows/form_state.h"
#include "app/windows/kind_ops.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"

namespace {

constexpr int LongLine = 72;
constexpr int SetupLine = 50;
constexpr int ScreenLine = 36;

/// A picture file that has the shape or the width of an instrument's screen counts as one.
bool LooksLikeScreen(int window)
{
    // A window that is no picture passes at the first test, so the picture operations are used
    // only for pictures.
    const int width = WinGraphBoxWidth(window);
    return !WinIsPicture(window) || width == WinGraphBoxHeight(window) ||
           width == WinPictureOps(window)->DisplayWidth(window);
}

}  // namespace

// The clamp keeps loops over the lines within the boxes and the record, whatever count the record
// holds.
int DescrLineCount(int window)
{
    return WinInUse(window) ? std::clamp(WindowTable[window].DescrCount, 0, MaxDescrLines) : 0;
}

int DescrLineLen(int window)
{
    switch (WinKind(window)) {
    case WindowKind::None:
        return 0;
    case WindowKind::Setup:
        return SetupLine;
    case WindowKind::Screen:
        return LooksLikeScreen(window) ? ScreenLine : LongLine;
    default:
        return LongLine;
    }
}

LineBox& DescrBox(int window, int line)
{
    return *WinBindForm(window).TbDescr.at(line);
}

int DescrFocusLine(int window)
{
    const DocumentForm& form = WinBindForm(window);
    for (int line = 0; line < DescrLineCount(window); ++line) {
        if (form.TbDescr[line] == form.Client->focusWidget())
            return line;
    }
    return 0;
}

void DescrFocus(int window, int line)
{
    DescrBox(window, line).setFocus();
}

void DescrSetCaret(int window, int line, int column)
{
    DescrBox(window, line).setCaret(column);
    DescrFocus(window, line);
}

// Reads the boxes, which can be ahead of the record until DescrStore runs.
std::vector<std::string> DescrLines(int window)
{
    std::vector<std::string> lines;
    for (int line = 0; line < DescrLineCount(window); ++line)
        lines.push_back(DescrBox(window, line).text());
    return lines;
}

// A count out of range is ignored, not limited, so DescrAddLines does nothing at either end of the
// range. Count 0 hides the description.
void DescrSetLineCount(int count, int window)
{
    if (!WinInUse(window) || count < 0 || count > MaxDescrLines)
        return;
    WindowTable[window].DescrCount = count;
    if (count == 0)
        WinSetDescrVisible(false, window);
    else if (WinDescrVisible(window))
        DescrShow(window);
    MnUpdateAll();
}

void DescrAddLines(int delta, int window)
{
    DescrSetLineCount(DescrLineCount(window) + delta, window);
}

void DescrStore(int window)
{
    if (!WinForm(window))
        return;
    // Emptied first, so that lines beyond the current count keep no old text.
    WindowTable[window].Descr = {};
    std::ranges::move(DescrLines(window), WindowTable[window].Descr.begin());
}

// Trims and cuts the record itself, not just what is shown: in a setup window, a line of 60
// characters loses its last 10 for good. All boxes are filled, including those beyond the count,
// so none keeps earlier text.
void DescrShowStored(int window)
{
    if (!WinInUse(window))
        return;
    for (int line = 0; line < MaxDescrLines; ++line) {
        std::string& stored = WindowTable[window].Descr[line];
        stored = std::string(StrTrimRight(stored).substr(0, DescrLineLen(window)));
        DescrBox(window, line).setText(stored);
    }
}

// Works from the record, so edits in the boxes need DescrStore first. Each line, the last
// included, gets the closing NUL that DescrFromText looks for.
std::string DescrToText(int window)
{
    std::string text;
    for (int line = 0; line < DescrLineCount(window); ++line)
        text += WindowTable[window].Descr[line] + '\0';
    return text;
}

// Fills only the record; DescrShowStored brings it to the boxes.
void DescrFromText(int window, std::string_view text)
{
    if (!WinInUse(window))
        return;
    WindowRecord& record = WindowTable[window];
    const int lineLength = DescrLineLen(window);

    // Files rely on these rules: the overflow of a line is joined to the next, and text without a final NUL is no line.
    std::string pending;
    int count = 0;
    while (count < MaxDescrLines) {
        // With a line length of 50, a line of 60 characters followed by "ab" becomes a line of 50
        // and one of 12. Once no NUL is left, the loop goes on only until the overflow is used up
        // or the lines run out.
        if (const std::size_t end = text.find('\0'); end != std::string_view::npos) {
            pending += text.substr(0, end);
            text.remove_prefix(end + 1);
        } else if (pending.empty()) {
            break;
        }
        record.Descr[count++] = pending.substr(0, lineLength);
        pending.erase(0, lineLength);
    }
    record.DescrCount = std::max(count, 1);
}
