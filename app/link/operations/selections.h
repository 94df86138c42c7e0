// What the user has chosen to transfer. The selection dialogs write these records and the transfers read them. They
// last until the model changes.
#pragma once

#include "app/link/models.h"
#include "app/services/dialog_stack.h"

#include <array>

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

enum class SelectionKind { Meter = 0, Screen = 1, Setup = 2, Waveform = 3, Replay = 4, Reference = 9 };

/// Shows the connected model's dialog for that kind. `Accepted` means that it has written its selection.
DialogResult DlgOpenSelect(SelectionKind kind);
