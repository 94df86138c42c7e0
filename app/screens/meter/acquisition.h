// Querying the values of readings, and the text that other programs get of them.
#pragma once

#include "app/screens/meter/readings.h"
#include "platform/clock.h"

#include <span>
#include <string_view>

/// When the values were last asked for.
extern platform::Clock::time_point LastReadTime;

/// A recording is being prepared: queries show no status text, and recorder windows no samples.
extern bool RecSetupPhase;

/// Sets `RawValue`, `ValueText` and `UnitText` of the readings with one query. They are empty where it gave no value.
/// Nothing changes while no instrument is connected.
void MtRdValues(ReadingList list);

/// Takes the readings whose instrument number is among `codes` (11 is input A, 21 input B) and offers their text to
/// other programs. False, with item and clipboard unchanged, if none could be given: that is status 41.
bool MtDdeReadings(std::span<const int> codes, bool toClipboard);
/// The text of readings that `MtDdeReadings` has taken. The bus server, which sits in the shell, registers this at
/// start-up to publish it as its reading item.
inline void (*MtReadingHook)(std::string_view text) = nullptr;
