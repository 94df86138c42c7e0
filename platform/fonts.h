// The faces that files and settings name, and the installed fonts that stand in for them.
#pragma once

#include "platform/graphics.h"

#include <QFont>
#include <QFontMetrics>

#include <string_view>

namespace platform {

/// True also for the faces that have a stand-in.
bool fontInstalled(std::string_view name);

/// Fonts come in whole pixels at 96 dots per inch. This is the size in points that `size` really gives.
float effectiveFontSize(float size);

/// The font for a widget. Every advance is a whole number of pixels.
QFont toQFont(const FontSpec& spec);

/// A font as a device context draws it: hinted, and smoothed only where it would be too small to read.
struct DrawingFont {
    QFont font;
    QFontMetrics metrics;
};

/// Made once for each face and size.
const DrawingFont& drawingFont(const FontSpec& spec);

}  // namespace platform
