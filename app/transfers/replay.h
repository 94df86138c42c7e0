// The replay memory, in which an instrument keeps its last hundred screens: choosing its frames, and reading them into
// one waveform window and one screen window.
#pragma once

#include "app/link/operations/selections.h"
#include "app/link/result_code.h"

#include <optional>

// User commands.
void SeqMenuRead();
void SeqOpenViewer();

void SeqSelectAndRead();

/// Reads the frames, with the instrument on hold meanwhile. Failures are reported.
void RpDispRps(ReplayRequest request);

/// Sets `ReplaySelection` to the screen and every input. For a change of model.
void SeqDefaultParams();

/// The instrument has a replay memory, and is in the mode that fills it.
bool InsReplayPossible();

struct ReplayPosition {
    int Count = 1;
    int Current = 0;  ///< the frame on show
};

/// Nothing on failure, and `ComGetError` then says why.
std::optional<ReplayPosition> InsQueryReplayPos();
ResultCode InsSelectReplay(int frame);

/// A frame has been selected since the model was set, so shorter waveforms are to be expected.
extern bool ReplayFrameSelected;

/// Frames are read from `Start` to `End`, whichever is the older.
struct FrameRange {
    int Start = 0;
    int End = 0;

    int count() const { return (Start > End ? Start - End : End - Start) + 1; }
    bool operator==(const FrameRange&) const = default;
};

/// The frame that a code or a number stands for. One beyond either end gives that end.
int SeqFrameNumber(int code, const ReplayPosition& position);

/// Asks the instrument for its position when the code depends on it; 0 when it does not answer.
int SeqFrameNumber(int code);

/// Each code that depends on the position asks the instrument on its own, as instruments have always been asked.
FrameRange SeqFrameRange(RangeMode mode, int from, int to);
int SeqFrameCount(RangeMode mode, int from, int to);
