// Writes the temporary recording file, from which a recording can be recovered after a crash.
#pragma once

#include <filesystem>

/// While this is false, the temporary file holds a recording that the user has not got back, and must be kept.
extern bool DeleteTmpRecAtExit;

std::filesystem::path MtTmpRecFile();
