// What new waveform windows and traces start with, its section of the settings file, and the colours of a window.
#pragma once

#include "kw47/wave_records.h"
#include "platform/graphics.h"
#include "platform/ini_file.h"

#include <array>

extern WaveWindowRecord WaveViewDefaults;
extern TraceRecord TraceDefaults;

/// The parts of a new window that the window table keeps.
struct WavePanelDefaults {
    bool DataTable = true;
    bool Description = false;
    bool Cursors = true;
};

extern WavePanelDefaults WavePanels;

/// Of the first to the eighth trace, from index 0. The first four are also those of inputs A to D, and are stored.
extern std::array<Color, TracesPerWindow> TraceColors;
/// Of companion, reference and math traces.
extern Color SpecialTraceColor;

void WvIniRead(const platform::IniFile& file);
void WvIniWrite(platform::IniFile& file);

// Colours by slot; app/windows/dispatch.h lists the slots.

/// Black for a slot that the window does not have.
Color WvColorGet(int window, int slot);
/// Also makes it the default.
void WvColorSet(Color color, int window, int slot, bool redraw);

Color WvBackColor(int window);
Color WvTextColor(int window);
/// Of the graph's title and the frames beside it: the active trace's, when there is more than one.
Color WvTitleColor(int window);
