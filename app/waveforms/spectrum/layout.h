// Dividing a picture between plot, scales, titles and tables. Fonts shrink until everything fits, or cannot shrink.
#pragma once

#include "app/waveforms/spectrum/spectrum.h"
#include "platform/device_context.h"

#include <string>
#include <vector>

/// Works out all fonts and rectangles of the layout record for its `RenderRect`.
void SpLayoutFit(platform::DeviceContext& box, Spectrum& spectrum);

/// The room that one label of the x scale needs, in the box's font.
int SpXLabelWidth(const platform::DeviceContext& box, const Spectrum& spectrum);

/// What the plot shows in place of bars; nothing without an error.
std::vector<std::string> SpErrorLines(SpError error);
