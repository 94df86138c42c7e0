// Querying the values of readings, and the text that other programs get of them.
#pragma once

#include "app/screens/meter/readings.h"
#include "platform/clock.h"

#include <optional>
#include <span>
#include <string>

/// When the values were last asked for.
extern platform::Clock::time_point LastReadTime;

/// A recording is being prepared: queries show no status text, and recorder windows no samples.
extern bool RecSetupPhase;

/// Sets `RawValue`, `ValueText` and `UnitText` of the readings with one query. They are empty where it gave no value.
/// Nothing changes while no instrument is connected.
void MtRdValues(ReadingList list);

/// Takes the readings whose instrument number is among `codes` (11 is input A, 21 input B) and gives their text, which
/// the bus server publishes as its reading item. Nothing, with the clipboard unchanged, if none could be given: that is
/// status 41.
std::optional<std::string> MtDdeReadings(std::span<const int> codes, bool toClipboard);
