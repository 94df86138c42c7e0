// Saving each transfer of a series in a numbered file, and section [Rec] of the settings.
#pragma once

#include "app/services/settings.h"
#include "app/waveforms/acquisition.h"

#include <filesystem>
#include <span>
#include <string>

/// The files are Folder/Name/rec1.Extension and so on.
struct RecordingTarget {
    std::filesystem::path Folder;
    std::filesystem::path Name;
    std::string Extension;  ///< in capitals, without the dot
};

extern RecordingTarget RecTarget;

void RecReadIni(const IniFile& file);
void RecWriteIni(IniFile& file);

/// Sets the target from Folder/Name.Extension.
void RecSplitPath(const std::filesystem::path& path);
bool RecNameOk(const std::filesystem::path& name);

// The read commands hand these to the kinds as their `ScreenRecording` and `WaveRecording`, which a series in Record
// mode calls after each transfer, before `MultTrWaitNext`. False ends the series.

bool RecSaveScreen(int window);
bool RecSaveWaves(std::span<const RecordedWave> waves);

/// What tells the file of a source from the others of its transfer.
std::string RecItemSuffix(int source);
