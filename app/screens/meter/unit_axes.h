// The registry that gives each recorded quantity a number, by which a window of the same quantities is found again.
#pragma once

#include "app/screens/meter/readings.h"

/// Forgets the readings and the registry, for a new set of documents.
void MtClearAll();
