// Uploads the curve of the active trace, for the instrument to show as a reference.
#pragma once

/// The instrument takes references, and the active window has a trace.
bool WvCanSend();

/// `reference` is 0 to 3 for A to D. Failures are reported.
void WvCmdSendReference(int reference);
void WvSendReference(int reference);
