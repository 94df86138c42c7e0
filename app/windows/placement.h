// Where a window is and how large, and the arrangement of all windows in the main frame.
#pragma once

#include "kw47/window_record.h"

/// No position, and the default size of the kind.
WindowPlacement WinDefaultPlacement(WindowKind kind);

constexpr WindowPlacement WinPlacementMake(int left, int top, int width, int height, int defGraphWidth,
                                           int defGraphHeight, int graphWidth, int graphHeight)
{
    return {left, top, width, height, graphWidth, graphHeight, defGraphWidth, defGraphHeight};
}

/// As the form has it now, for saving.
WindowPlacement WinPlacementGet(int window);
/// Gives the form the outer rectangle for its normal state. Values that make no sense are left out.
void WinPlacementSet(const WindowPlacement& placement, int window);
/// Lays the form out from the position and the graph sizes of the placement in its record, and fixes the record's
/// default graph size. Sizes that make no sense give the kind's default.
void WinApplyPlacement(int window);

/// Brings the form to its normal state, and sizes it for a graph of this size with the description under it.
void WinSetGraphSize(int window, int width, int height);
void WinRestoreSize(int window);
/// False unless the form is in its normal state.
bool WinGraphSizeIs(int window, int width, int height);
bool WinIsDefaultSize(int window);

enum class Arrangement { None = -1, Cascade = 0, TileHorizontal = 1, TileVertical = 2, Icons = 3 };

/// The arrangement that is being applied. The windows get their resize events meanwhile.
extern Arrangement ArrangeMode;

void WinArrange(Arrangement mode);
/// Tiles two or more windows, if the user has chosen that. Called when windows have been made.
void WinAutoTile();
/// Switches Auto Tile over; the menu's tick follows from the menu rules when the command ends.
void WinAutoTileToggle();

/// The settings of section [Window]. The arrangement reads `AutoTile`; the shell reads and writes all three with the
/// settings file, and shows the bars as they say.
struct ViewPreferences {
    bool Toolbar = true;
    bool Statusbar = true;
    bool AutoTile = false;
};

extern ViewPreferences ViewPrefs;
