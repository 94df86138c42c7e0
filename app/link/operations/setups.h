// Setups from and to the instrument, and its setup memories. Memory 0 is the actual setup.
#pragma once

#include "app/link/result_code.h"
#include "app/link/setup_block.h"

#include <span>
#include <string>

/// What `InsReadSetup` gave last.
extern SetupBlock LastSetupBlock;

/// Empty on failure, and `ComGetError` then says why. Not every model hands over another memory than 0.
SetupBlock InsReadSetup(int memory = 0);

/// A block that is not well formed gives `BadReply`, and nothing is sent.
ResultCode InsSendSetup(ByteView block, int memory);

// With `showStatus`, these show a busy text and give the instrument time to settle.

ResultCode InsRecallSetup(int memory, bool showStatus);
ResultCode InsSaveSetup(int memory, bool showStatus);

ResultCode InsDefaultSetup();

// The bytes of a transfer, for the progress display.

int InsSetupSelBytes(std::span<const bool> selection);

/// The name of a setup memory; 0 is the actual setup.
std::string SuMemText(int memory);
