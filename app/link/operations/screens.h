// Screen pictures from the instrument.
#pragma once

#include "platform/bytes.h"

enum class ScreenFormat { Printer = 0, Compressed = 1, Png = 2, RunLength = 3 };

/// The best that the connected instrument has.
ScreenFormat InsScreenFormat();

// Both are empty on failure, and `ComGetError` then says why.

/// The actual screen in the `Printer` format.
ByteArray InsQueryScreen();
/// A screen memory in one of the other formats. 0 is the actual screen.
ByteArray InsPrintScreen(int memory, ScreenFormat format);
