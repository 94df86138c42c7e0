// The settings file as a whole. Saving comes with each attempt to close. Nobody is asked about a failure, which may
// come at an end that the system asked for; standard error, the terminal or the journal, hears of it.
#pragma once

#include <filesystem>

std::filesystem::path IniFileName();

void IniLoadAll();
/// Keeps whatever else the file holds.
void IniSaveAll();
