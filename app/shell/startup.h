// Start-up and shut-down.
#pragma once

#include <string_view>

/// Makes the main frame, prepares every service and leaves the program ready for commands. `commandLine` is "-s" for
/// server mode, or the path of a file to open; `edition` chooses the splash picture. False when the program cannot
/// run, and then the user has been told why.
[[nodiscard]] bool PrjStartup(std::string_view commandLine, std::string_view edition);

enum class CloseRequest { ByUser, ByOtherProgram };

/// Whether the program may end now. Unless it is busy, the settings are written, whatever the answer.
bool PrjQueryClose(CloseRequest request);

/// Gives the instrument its own baud rate back, removes the temporary recording, and ends the process.
[[noreturn]] void PrjExit();
