// What the preview and the printed page share in writing an item's title and description.
#pragma once

#include "app/windows/description/description.h"
#include "platform/graphics.h"

#include <QFontMetrics>

#include <functional>

/// Measures a font as the surface will draw it.
using FontMeter = std::function<QFontMetrics(const FontSpec&)>;

/// The window's own colours, or black on white for a printer without colour.
DescrColorPair PrtItemColors(int window);

/// The font for the caption of a window in an area of this many pixels.
FontSpec PrtTitleFont(int window, int width, int height, const FontMeter& meter);

/// The largest font with which a full description fits into such an area. The window must have a line.
FontSpec PrtFitDescrFont(int window, int width, int height, const FontMeter& meter);
