// Putting windows on paper.
#pragma once

#include <vector>

/// Whether printing can start. If not, the user has been told.
bool PrtCheckPrinter();

/// Takes the windows of the next page out of `windows`: as many of each kind as the stored layout has slots for, or
/// else the first one alone.
std::vector<int> PrtNextPage(std::vector<int>& windows);

/// Width over height of the item that is being printed.
double PrtAreaAspect();
