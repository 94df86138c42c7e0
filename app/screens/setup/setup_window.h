// Setup windows: their records, colours and settings. Unless said otherwise, `window` is a setup window.
#pragma once

#include "app/services/settings.h"
#include "app/windows/window_table.h"
#include "platform/bytes.h"
#include "platform/graphics.h"

#include <array>
#include <string>

struct SetupWindowRecord {
    int WindowNo = 0;
    int KindIndex = 0;
    int MemoryNo = 0;  ///< the memory that the setup came from; 0 is the instrument's actual setup
    double Date = 0;   ///< day number
    Color ColBg = White;
    Color ColText = Black;

    // The layout of the view, as the last full drawing has fitted it. Pixels.
    FontSpec ViewFont;
    Rect ViewRect;
    int IdWidth = 0;  ///< of the box with memory, date and time; 0 when it is hidden
    Rect IdRect;
    int IdLabelX = 0;  ///< from the left of `IdRect`
    int IdValueX = 0;
    int ValueX = 0;  ///< of the model's name and the user text

    ByteArray SetupBytes;
    ByteArray NameHead;    ///< the start of the title field as the instrument gave it; empty for a setup from a file
    std::string UserText;  ///< lines, each ended by a NUL
    bool HasText = false;  ///< the setup has a title field
};

/// Indexed by kind index; entry 0 is never used.
extern std::array<SetupWindowRecord, WinKindMax(WindowKind::Setup) + 1> SetupWindowTable;

/// Throws `std::out_of_range` unless `window` is a setup window.
SetupWindowRecord& SuRecord(int window);

/// What new windows start with. It follows the user's last choice in any setup window.
struct SetupSettings {
    bool ViewDb = true;
    bool ViewDescr = false;  ///< only kept in the settings file
    Color ColBg = White;
    Color ColText = Black;
};

extern SetupSettings SetupDefaults;

void SuReadIni(const IniFile& file);
void SuWriteIni(IniFile& file);

/// A window with an empty record and a loaded form; 0 when there is none, which the user has been told.
int SuWinGet(int memory, const WindowPlacement& placement);
/// Starts the record of `window` afresh.
void SuInitWinData(int window);
void SuFreeWinData(int window);

/// Finds out from `SetupBytes`, and the window's model, whether the setup has a title field. Ignores any other window.
void SuRefreshText(int window);
/// Whether the window shows a user text, which can then also be edited.
bool SuHasText(int window);

double SuGetDate(int window);

/// Slot 0 is the background and 3 the text. Others read as black and are not set.
Color SuGetColor(int window, int slot);
/// Also changes the default.
void SuSetColor(Color color, int window, int slot, bool redraw);
