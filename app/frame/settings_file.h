// The settings file as a whole: read at start-up, and written at every close request. Neither reports a failure.
#pragma once

#include <filesystem>

std::filesystem::path IniFileName();

void IniLoadAll();
/// Keeps whatever else the file holds.
void IniSaveAll();
