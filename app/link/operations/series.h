// Every transfer runs as a series, of one or of many:
//
//     MultTrSelect(TransferKind::Screen, useSettings);
//     const TransferSeries series(TransferKind::Screen, itemCount);
//     do {
//         ... read the items while MultTrIsRunning(); if MultTrIsRecToFile(), hand them to the caller's recording ...
//     } while (MultTrWaitNext());
#pragma once

#include "app/link/operations/settings.h"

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

/// False once the user has stopped the series, the connection is gone or the program is to end.
bool MultTrIsRunning();
/// In Record mode, each transfer goes, once its windows are filled and before `MultTrWaitNext`, to the recording step
/// that the caller of the series handed the kind; a false from it ends the series.
bool MultTrIsRecToFile();

/// The transfers that the series has completed.
int MultTrCount();
/// Shows nothing.
void MultTrSetCount(int count);
void MultTrResetCount();

/// Switches the stop button on while there is something to stop and no dialog is open.
void MultTrUpdMenu();
