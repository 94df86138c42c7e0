// Every transfer runs as a series, of one or of many:
//
//     MultTrSelect(TransferKind::Screen, useSettings);
//     const TransferSeries series(TransferKind::Screen, itemCount);
//     do {
//         ... read the items while MultTrIsRunning(), and save them if MultTrIsRecToFile() ...
//     } while (MultTrWaitNext());
#pragma once

#include "app/link/operations/settings.h"

#include <span>

// Of the series that runs, or ran last.
extern TransferKind MultTrKind;
extern TransferSettings MultTrSettings;

/// Takes the kind's stored settings for the next series, or those of a single transfer into new windows.
void MultTrSelect(TransferKind kind, bool useSettings);

/// Asks whether to go on when more items are to share a window than it can hold.
bool MultTrAskMany(TransferKind kind, int itemCount);

/// A series of meter readings begins on a whole second.
void MultTrBegin(TransferKind kind, int itemCount);
void MultTrEnd();

class [[nodiscard]] TransferSeries {
public:
    TransferSeries(TransferKind kind, int itemCount) { MultTrBegin(kind, itemCount); }
    ~TransferSeries() { MultTrEnd(); }
    TransferSeries(const TransferSeries&) = delete;
    TransferSeries& operator=(const TransferSeries&) = delete;
};

/// Counts the transfer just made, stops its progress display and waits until the next is due. False when there is none.
bool MultTrWaitNext();

/// False once the user has stopped the series or the connection is gone.
bool MultTrIsRunning();
bool MultTrIsRecToFile();

// While `MultTrIsRecToFile`, a kind hands each transfer to these before `MultTrWaitNext`; false ends the series. The
// recording to files stands above the kinds, as it writes their windows to files: the shell registers its
// `RecSaveScreen` and `RecSaveWaves` at start-up.

/// A screen has arrived in the window.
inline bool (*RecScreenHook)(int window) = nullptr;

struct RecordedWave {
    int Source = 0;
    int Window = 0;
};

/// `waves` are the sources that were transferred, in rising order. They may all name the same window.
inline bool (*RecWavesHook)(std::span<const RecordedWave> waves) = nullptr;

/// The transfers that the series has completed.
int MultTrCount();
/// Shows nothing.
void MultTrSetCount(int count);
void MultTrResetCount();

/// Switches the stop button on while there is something to stop and no dialog is open.
void MultTrUpdMenu();
