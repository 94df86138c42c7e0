// The two scroll bars of a waveform window. They are relative: 0 is the present view, a unit is a tenth of a division
// times a factor, and each drawing renews their ranges.
#pragma once

#include "app/waveforms/tables.h"
#include "platform/device_context.h"

class QScrollBar;

struct ScrollRange {
    int Min = 0;
    int Max = 0;
    double Factor = 1;  ///< keeps both ends within 16 bits
};

/// Towards lower and towards higher values of the axis.
ScrollRange WavScaleScrollRange(const WaveWindowRecord& view, GraphAxis axis);

/// Show, hide and place a bar, which sends no signal meanwhile.
void WavScaleHScrollSetup(QScrollBar& bar, const WaveWindowRecord& view);
void WavScaleVScrollSetup(QScrollBar& bar, const WaveWindowRecord& view);

/// `WavScaleHScrollSetup` of the bar on the window's form.
void WvUpdateHScroll(int window);

/// Serve a bar that stands at `value`. Unless that is `final`, only the labels in `graph` show where it would lead.
void WavScaleHScroll(platform::DeviceContext& graph, WaveWindowRecord& view, int value, bool final);
void WavScaleVScroll(platform::DeviceContext& graph, WaveWindowRecord& view, int value, bool final);
