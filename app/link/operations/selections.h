// What the user has chosen to transfer. The selection dialogs write these records and the transfers read them. They
// last until the model changes.
#pragma once

#include "app/link/models.h"
#include "app/link/result_code.h"

#include <array>
#include <optional>

// A frame of the replay memory is named by one of these codes, or by its number: 0 is the newest, and -99 the oldest
// that there can be.

inline constexpr int FirstFrameCode = 1;  ///< the oldest
inline constexpr int PreviousFrameCode = 2;
inline constexpr int CurrentFrameCode = 3;
inline constexpr int NextFrameCode = 4;
inline constexpr int LastFrameCode = 5;
inline constexpr int OldestFrame = -99;

enum class RangeMode {
    Current = 0,  ///< no replay
    AllFrames = 1,
    FromTo = 2,
    TrendPlot = 3,  ///< only so that the waveform dialog opens as it was left
};

struct SelectionItem {
    bool Selected = false;
    int From = 0;
    int To = 0;
    RangeMode Kind = RangeMode::Current;

    bool wantsReplay() const { return Selected && (Kind == RangeMode::AllFrames || Kind == RangeMode::FromTo); }
    bool operator==(const SelectionItem&) const = default;
};

using ItemSelection = std::array<SelectionItem, MaxMemories>;

/// Only item 0, with a range from the newest frame to the oldest.
inline constexpr ItemSelection DefaultItemSelection{{{.Selected = true, .From = LastFrameCode, .To = FirstFrameCode}}};

/// By screen memory. Only item 0, the actual screen, can ask for a replay.
inline ItemSelection ScreenSelection = DefaultItemSelection;

/// By source.
inline ItemSelection WaveSelection = DefaultItemSelection;
/// Set for a repeated transfer, whose dialog offers neither replays nor trend plots.
inline bool WaveSelActiveOnly = false;

/// By setup memory.
inline std::array<bool, MaxMemories> SetupSelection{true};

inline constexpr int MaxInputs = 4;

struct ReplayRequest {
    bool Screen = false;
    std::array<bool, MaxInputs> Wave{};  ///< inputs A to D
    int From = 0;
    int To = 0;
    RangeMode Mode = RangeMode::Current;

    bool operator==(const ReplayRequest&) const = default;
};

inline ReplayRequest ReplaySelection;

// The replay memory: where the instrument stands in it, and the frames that the codes above name.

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
