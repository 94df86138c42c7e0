// The settings file as a whole. Saving comes with each attempt to close. Nobody is asked about a failure, which may
// come at an end that the system asked for; standard error, the terminal or the journal, hears of it.
#pragma once

#include <filesystem>

std::filesystem::path IniFileName();

/// A file too large to read, or that cannot be read, is neither used nor written: the run takes the defaults, and
/// standard error hears why.
void IniLoadAll();
/// Into the file as it was read at the start, keeping whatever else it holds.
void IniSaveAll();
