// Start-up and shut-down.
#pragma once

#include <string_view>

/// Makes the main frame, prepares every service and leaves the program ready for commands. `commandLine` is "-s" for
/// server mode, or the path of a file to open; `edition` chooses the splash picture. False when the program cannot
/// run, and then the user has been told why.
[[nodiscard]] bool PrjStartup(std::string_view commandLine, std::string_view edition);

/// Who asks to close. Another program is never asked whether to close; where nobody can answer, nothing is asked and
/// unsaved changes are given up.
enum class CloseRequest { ByUser, ByOtherProgram, Unattended };

/// Whether the program may end now. Unless it is busy, the settings are written, whatever the answer.
bool PrjQueryClose(CloseRequest request);

/// The session manager's question before a logout or shut-down, and before a mere checkpoint too: the close request,
/// with its questions only where the manager lets the program ask. It changes no window, since the session may go on:
/// a No leaves them unsaved, and the end of the session gives them up. False stops the logout.
bool PrjSessionMayEnd(bool userMayBeAsked);

/// Whether an end without questions keeps the temporary recording for the next start: while a recorder window has
/// changes that no file has taken, unless the user let the windows go at the session manager's question and no command
/// has run since.
bool PrjKeepsRecording();

/// The session is over: the program ends as on a termination signal, without a question. It returns at once.
void PrjSessionEnd();

/// Gives the instrument its own baud rate back, removes the temporary recording, and ends the process.
[[noreturn]] void PrjExit();
