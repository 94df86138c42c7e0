// The settings file as a whole. Saving comes with each attempt to close. Nobody is asked about a failure, which may
// come at an end that the system asked for; standard error, the terminal or the journal, hears of it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

std::filesystem::path IniFileName();

/// Of the largest size written, what a file that is read must leave to the program's own keys, besides those that it
/// holds already: so that what the program writes, it reads again. Those keys take at most about 22 kB, most of it for
/// the four paths that they hold (docs/settings.md shows the sum); the rest is for keys to come.
inline constexpr std::uintmax_t IniOwnKeysRoom = std::uintmax_t{32} << 10;

/// A file too large to read, or that cannot be read, is neither used nor written: the run takes the defaults, and
/// standard error hears why.
void IniLoadAll();
/// Into the file as it was read at the start, keeping whatever else it holds. A file that has changed since it was read
/// or written is read again, and the run's settings go into what it holds now, so that an edit made by hand meanwhile
/// stays, but for the program's own keys. That reading may take half of `timeLeft`; a file that it cannot read in that
/// time, or that has grown beyond what is read, stays as it is. A file that the settings would take beyond the largest
/// size is not written either. Standard error hears of each.
void IniSaveAll(std::chrono::milliseconds timeLeft = std::chrono::milliseconds::max());
