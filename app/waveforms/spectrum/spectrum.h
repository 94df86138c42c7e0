// Spectrum windows: making them, keeping them in step with their source traces, and freeing them.
#pragma once

#include "kw47/spectrum_records.h"
#include "kw47/window_record.h"

#include <string_view>

/// The records of one window.
struct Spectrum {
    SpLayoutRecord Layout;
    SpViewRecord View;
    SpDataRecord Data;

    /// There are no results, only an error.
    bool failed() const { return Data.ErrorCode != SpError::None; }
};

/// Throws `std::out_of_range` unless `window` is a spectrum window.
Spectrum& SpRecords(int window);

/// The command: `SpCreate` for the active window.
void SpCmdCreate();

/// Opens a window with the spectrum of a waveform window's active trace. Does nothing for any other window.
void SpCreate(int waveWindow);

/// A new window with its form and default records; 0 when there is none to be had. For a spectrum that is to be filled
/// from a file, `sourceTrace` is 0 and `curveType` tells the kind of file.
int SpWinGet(int sourceTrace, const WindowPlacement& placement, int curveType = 0);

/// Copies the source trace's current curve, if there is one, and computes the spectrum. Does not draw.
void SpRecompute(int window);

/// Computes the spectrum again from the copy that the window holds. Does not draw.
void SpCalcWindow(int window);

/// The trace shows another curve now: its spectra are computed and drawn again.
void SpSourceChanged(int trace);

/// The trace is about to go: its spectra live on with their copies of its curve.
void SpDetachSource(int trace);

/// Frees the blocks of the curve and of the results.
void SpDataFree(int window);

bool SpHasError(int window);

/// The message for the window's error, if it has one.
void SpShowError(int window);

/// An empty text restores the default: the name of the source trace, or else of the curve.
void SpSetTitle(std::string_view text, int window, bool redraw);
