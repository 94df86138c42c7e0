// The loop that reads replay frames into their windows.
#pragma once

#include "app/transfers/replay.h"

/// Runs within a series, which can stop it between two frames. A failure is reported and ends it too. The frames read
/// until then stay in their windows.
void SeqReadLoop(const ReplayRequest& request);
