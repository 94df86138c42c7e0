// What all kinds of document window have in common. The file libraries read and fill these records.
#pragma once

#include <array>
#include <string>

/// Each kind is one bit, so that kinds combine to sets.
enum class WindowKind { None = 0, Waveform = 1, Spectrum = 2, Screen = 4, Setup = 8, All = 15 };

constexpr WindowKind operator|(WindowKind a, WindowKind b)
{
    return static_cast<WindowKind>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool KindInSet(WindowKind kind, WindowKind set)
{
    return (static_cast<int>(kind) & static_cast<int>(set)) != 0;
}

/// Window numbers run from 1 to this; 0 is no window.
inline constexpr int MaxWindows = 88;
inline constexpr int MaxDescrLines = 10;

/// As both `Left` and `Top` of a placement, it leaves the position to the main frame.
inline constexpr int NoPosition = 0x7FFF;

/// Pixels. Files hold the eight values in this order.
struct WindowPlacement {
    // The outer rectangle in the main frame's client area, when neither minimised nor maximised.
    int Left = NoPosition;
    int Top = NoPosition;
    int Width = 0;
    int Height = 0;

    // 0 x 0 stands for the default size.
    int GraphWidth = 0;
    int GraphHeight = 0;

    // 0 x 0 stands for the default of the window's kind.
    int DefGraphWidth = 0;
    int DefGraphHeight = 0;

    bool operator==(const WindowPlacement&) const = default;
};

/// Every value but `Hidden` means shown.
enum class CursorState {
    Hidden = 0,
    Shown = -1,
    BringIntoView = 2,  ///< the next drawing moves them into the shown range, and turns this into `Shown`
};

struct WindowRecord {
    int Slot = 0;                        ///< the window's own number
    WindowKind Kind = WindowKind::None;  ///< `None` while the slot is free
    int KindIndex = 0;                   ///< from 1; selects the record in the kind's own table
    bool Ready = false;                  ///< has content, and may be drawn
    bool Redrawing = false;              ///< the program itself is sizing the form, so resize events are ignored
    double Created = 0;                  ///< day number
    WindowPlacement Placement;           ///< as given at creation; the form knows the present one
    int DefGraphWidth = 0;               ///< the default size in effect
    int DefGraphHeight = 0;
    std::string Caption;  ///< a template, which may hold placeholders for name, date and time
    bool Modified = false;
    double SavedStamp = 0;       ///< the stamp of the document into which it was saved; 0 for none
    bool RedrawPending = false;  ///< a resize waits for the mouse button to be released
    int CurveType = 0;           ///< the source code that the window was made with
    bool DescrVisible = false;
    int DescrCount = 0;
    std::array<std::string, MaxDescrLines> Descr;  ///< the first line has index 0
    bool ViewDb = false;                           ///< the data table is shown
    CursorState Cursors = CursorState::Hidden;
    int Model = 0;   ///< type code of the instrument
    int Paired = 0;  ///< the window that steps along with this one
};
