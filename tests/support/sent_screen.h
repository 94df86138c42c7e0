// What the simulated instrument's screen looks like in colour, to compare with what the program shows of it.
#pragma once

#include "tools/simulator/screen_formats.h"

#include <QImage>

/// The screen in the default colours, or in another of its own palettes. The 240-pixel screens of the older models
/// have none: their levels are white, grey and black.
QImage SentScreen(const simulator::Picture& screen, int palette = 0);
