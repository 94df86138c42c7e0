// Reads setups from the instrument. Most models can only hand over their actual setup, so a memory is recalled first,
// and the actual setup is put back at the end.
#pragma once

#include "platform/bytes.h"

#include <cstdint>

enum class ResultCode : std::int16_t;

/// Reads those of `SetupSelection`, each into a window. The user command that asks for them is in the transfers.
void SuRdSetups();

/// Reads one setup, after recalling it unless `direct` is set. Reports nothing.
ResultCode SuRdQuery(int memory, ByteArray& bytes, bool direct);

/// Puts back the actual setup that was read before a transfer, and reports a failure.
void SuRestoreActual(ByteView setup);

/// Whether the connected instrument reads and writes its memories without going through its actual setup.
bool SuDirectAccess();

/// The number by which the connected instrument recalls and saves a memory. Its special ones count from 1001.
int SuInstrumentMemory(int memory);

/// Selects only the actual setup, and the first memory for the pick. For a change of model.
void SuSelInit();
