// Reads screens from the instrument into screen windows.
#pragma once

#include "app/link/operations/screens.h"
#include "app/link/operations/selections.h"
#include "app/link/result_code.h"
#include "platform/bytes.h"

#include <string>

// With `useSettings`, a transfer repeats as the settings for screens say; otherwise it runs once.

// User commands.
void ScMenuRead(bool useSettings);
void ScCmdReadActual();

/// Lets the user choose the screens, if the model offers a choice and the transfer is not a repeated one, and reads
/// them.
void ScRdAskSel(bool useSettings);
void ScRdActual(bool useSettings);
/// Reads each selected memory into a window. A selection that asks for a replay reads that and nothing else.
void ScRdScreens(bool useSettings, const ItemSelection& selection);

/// Reads one screen as the instrument sends it. Old firmware refuses the compressed format for its actual screen: then
/// the printer stream is read, and `format` says so.
ResultCode ScRdFromInstr(int memory, ScreenFormat& format, ByteArray& data);

/// The name of a screen memory, or with `withFrame` of a frame of a replay sequence.
std::string ScMemText(int memory, int frame = 0, bool withFrame = false);

/// Selects only the actual screen. For a change of model.
void ScSelInit();

/// Fills the frame in `slot`, and the window's palettes. False when the data is no picture of that format.
bool InsScreenToImage(int window, int slot, ScreenFormat format, ByteView data);
