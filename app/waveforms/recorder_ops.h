// What a recorder window has beyond an ordinary waveform window: the box of the latest values, and the registry of the
// recorded quantities. A recorder is a waveform window that the meter readings fill, so the meter stands above the
// waveforms and fills this table at start-up (`MtRegisterRecorder`, which the shell calls); the waveforms never name
// the meter. Each entry is null until then, and a window then shows no values.
#pragma once

#include "platform/device_context.h"
#include "platform/graphics.h"

#include <span>

struct WaveWindowRecord;

struct WvRecorderOps {
    /// Places the window's `MeterRect` below what `column` holds so far, and moves the bottom of `column` down to it.
    void (*LayoutValues)(platform::DeviceContext& graph, WaveWindowRecord& window, Rect& column) = nullptr;
    /// Draws the values; with `withFrame` also the frame and the labels.
    void (*DrawValues)(platform::DeviceContext& graph, const WaveWindowRecord& window, bool withFrame) = nullptr;
    /// Widens entries 1 and 3 of the data table's columns to the widest value that a recorder window can show.
    void (*ValueWidths)(platform::DeviceContext& graph, const WaveWindowRecord& window, std::span<int> integerWidths,
                        std::span<int> fractionWidths) = nullptr;
    /// Forgets the readings and the registry of quantities, for a new set of documents.
    void (*ClearAll)() = nullptr;
};

inline WvRecorderOps RecorderOps;
