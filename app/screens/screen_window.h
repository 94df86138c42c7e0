// Screen windows: their records, frames, colours and settings. Unless said otherwise, `window` is a screen window.
#pragma once

#include "app/services/settings.h"
#include "app/windows/kind_ops.h"
#include "app/windows/window_table.h"
#include "kw47/screen_record.h"

#include <algorithm>
#include <array>

/// Indexed by kind index; entry 0 is never used.
extern std::array<ScreenWindowRecord, WinKindMax(WindowKind::Screen) + 1> ScreenWindowTable;

/// Throws `std::out_of_range` unless `window` is a screen window.
ScreenWindowRecord& ScRecord(int window);

/// What new windows start with. It follows the user's last choice in any screen window.
struct ScreenSettings {
    bool ViewDescr = false;  ///< only kept in the settings file
    Color ColBg = White;
    Color ColFg = Black;
    Color ColMg = 0xC0C0C0;
    Color ColTx = Black;
    std::array<Color, PlotPenCount> ColPn{};
    int PalNr = 0;
    bool Ratio43 = true;
};

extern ScreenSettings ScreenDefaults;

void ScReadIni(const IniFile& file);
void ScWriteIni(IniFile& file);

// Making and releasing.

/// The source number of a window for a picture file. That of an instrument screen is its memory.
inline constexpr int PictureFileSource = 255;

/// A window with an empty record and a loaded form; 0 when there is none, which the user has been told. With `reuse`,
/// a window of the same source and model is refilled and keeps its colours; `preferred` is tried first.
int ScWinGet(int source, const WindowPlacement& placement, bool reuse = false, int preferred = 0,
             bool multiFrame = false);

/// Frees what the record of `window` holds and starts it afresh. It needs no form.
void ScInitWinData(int window, bool keepColors);
/// Ignores any other window.
void ScFreeWinData(int window);

// Content.

ScreenImageKind ScGetImgKind(int window);
void ScSetImgKind(ScreenImageKind kind, int window);
/// False for any other window.
bool ScIsPicture(int window);
/// Width over height of the picture at its own size.
float ScPicAspect(int window);
/// Of the frame shown, or else of the window's content.
double ScGetDate(int window);

// Frames. A relative number is 0 for the newest frame and negative for older ones.

/// Where a transfer stores the frame with that number; a single screen has number 0. The instruments keep no more
/// frames than there are slots, and an older one shares the first.
constexpr int ScFrameSlot(int relative)
{
    return std::clamp(relative + MaxScreenFrames - 1, 0, MaxScreenFrames - 1);
}

int ScFirstFrame(int window);
int ScCurFrame(int window);
/// One below the first when there is no frame.
int ScLastFrame(int window);
int ScSlotToRel(int slot, int window);
int ScRelToSlot(int relative, int window);
/// False for any other window.
bool ScSlotInUse(int slot, int window);

int ScFrameCount(int window);
int ScOldestFrameRel(int window);
int ScNewestFrameRel(int window);
int ScCurFrameRel(int window);
/// Does not draw.
StepResult ScSetCurFrameRel(int relative, int window);

// Appearance. Every setter also changes the default.

/// Slots 0 background, 1 foreground, 2 middle, 3 text, 4..8 the pens. Others read as black and are not set.
Color ScGetColor(int window, int slot);
/// The text takes the colour of the foreground, or of the plot's text pen.
void ScSetColor(Color color, int window, int slot, bool redraw);
void ScSetPalNr(int palette, int window, bool redraw);

// These accept any window, and do nothing for one that cannot be shown at 4:3.
bool ScGetRatio43(int window);
void ScSetRatio43(bool stretched, int window);
void ScToggleRatio(int window);

// Commands for the active window.
void ScMenuRatio();
void ScColorDialog();
