// What the instrument's memories hold, for the selection dialogs. Each used memory costs the reading of one setup.
#pragma once

#include <string>
#include <vector>

struct MemoryListEntry {
    bool Used = false;  ///< false also when it could not be read
    std::string Name;
    double Date = 0;  ///< day number
};

// Both are indexed by memory number, from 0 to `last`.

std::vector<MemoryListEntry> SuRdList(int last);
/// The memories below `first` are not read. A memory whose text is no name, as on the 31x models, gets none.
std::vector<MemoryListEntry> SuRdListFrom(int first, int last);
