// The settings file as a whole. Saving comes with each attempt to close. Failures are silent.
#pragma once

#include <filesystem>

std::filesystem::path IniFileName();

void IniLoadAll();
/// Keeps whatever else the file holds.
void IniSaveAll();
