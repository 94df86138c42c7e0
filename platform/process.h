// The program as a process: one running copy of each program file, and its end.
#pragma once

#include <filesystem>

namespace platform {

/// False when another process has claimed `program`. The claim lasts until this process ends, in whatever way, and
/// needs no right to write. A file that cannot be locked at all counts as free.
bool claimSingleInstance(const std::filesystem::path& program);

/// Ends the process from inside any depth of event loops. No further event is handled and no destructor runs.
[[noreturn]] void exitNow(int status);

}  // namespace platform
