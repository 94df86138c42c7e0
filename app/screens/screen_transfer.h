// Reads screens from the instrument into screen windows.
#pragma once

#include "app/link/operations/screens.h"
#include "app/link/operations/selections.h"
#include "app/link/result_code.h"
#include "platform/bytes.h"

#include <functional>
#include <optional>
#include <string>

// With `useSettings`, a transfer repeats as the settings for screens say; otherwise it runs once.

/// Saves the screen that a series in Record mode has just shown in `window`. False when it could not, which ends the
/// series. The caller of the series hands it down; without one, nothing is saved.
using ScreenRecording = std::function<bool(int window)>;

// The command that lets the user choose screens begins in the transfers, which show the selection dialog and run a
// replay.

/// The user command for the actual screen.
void ScCmdReadActual();
void ScRdActual(bool useSettings, const ScreenRecording& record);

/// The replay that the selection asks for: the frames of item 0's range, screens only. Nothing when no item has a
/// range.
std::optional<ReplayRequest> ScReplayRequest(const ItemSelection& selection);

/// Reads each selected memory into a window.
void ScRdMemories(bool useSettings, const ItemSelection& selection, const ScreenRecording& record);

/// Reads one screen as the instrument sends it. Old firmware refuses the compressed format for its actual screen: then
/// the printer stream is read, and `format` says so.
ResultCode ScRdFromInstr(int memory, ScreenFormat& format, ByteArray& data);

/// The name of a screen memory, or with `withFrame` of a frame of a replay sequence.
std::string ScMemText(int memory, int frame = 0, bool withFrame = false);

/// Selects only the actual screen. For a change of model.
void ScSelInit();

/// Fills the frame in `slot`, and the window's palettes. False when the data is no picture of that format.
bool InsScreenToImage(int window, int slot, ScreenFormat format, ByteView data);
