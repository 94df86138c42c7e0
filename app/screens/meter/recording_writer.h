// Writes the temporary recording file, from which a recording can be recovered after a crash. After a failure the file
// silently stops growing, and the recording goes on in its windows. Records are dropped while no file is open.
#pragma once

#include "kw47/wave_records.h"

#include <cstdint>
#include <filesystem>
#include <span>

/// While this is false, the temporary file holds a recording that the user has not got back, and must be kept.
extern bool DeleteTmpRecAtExit;

std::filesystem::path MtTmpRecFile();

/// Makes the file anew and describes the channels in it. Without any, it is left empty.
void KwrStartFile(std::span<const WaveDataRecord* const> channels, bool oneWindow);

/// Returns when all records so far are on the disk.
void KwrFlushCycle();

/// Writes the end record and closes the file. A file that holds no sample yet is removed instead: a recording that
/// ended before its first sample leaves nothing to recover. However the recording ended, a file with a sample stays.
void KwrEndFile();

// The channels take turns: a sample ends a channel's turn, and a gap comes before it.
void KwrPutSample(std::int32_t level);
void KwrPutGap(int count);

void KwrPutLvlShift(std::int32_t shift, int channel);
void KwrPutLvlDiv(std::int32_t divisor, int channel);
void KwrPutYUnitVal(const WaveDataRecord& curve, int channel);
void KwrPutYDigits(const WaveDataRecord& curve, int channel);
void KwrPutYOffset(const WaveDataRecord& curve, int channel);
