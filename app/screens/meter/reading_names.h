// What the readings of the 55x, 7xx and 540 models are called.
#pragma once

#include "app/link/control.h"
#include "app/link/models.h"
#include "app/screens/meter/reading_list.h"
#include "kw47/text_id.h"

#include <optional>
#include <string>

/// Nothing for a reading that the program does not know, and therefore leaves out.
std::optional<TextId> MtNameId(const ListedReading& listed, InstrumentType model, AcquisitionMode mode);

/// The number of the reading and its source, for the front of the name; empty in the modes that need neither.
std::string MtNamePrefix(const ListedReading& listed, InstrumentType model, AcquisitionMode mode);
