// Copy Data: the samples of a waveform or spectrum window as tab-separated text on the clipboard.
#pragma once

/// As a command.
void ClipCopyWindow(int window);

/// True when the text is on the clipboard. A window without data, or a failure, leaves the clipboard as it is.
bool ClipCopyWindowText(int window);
