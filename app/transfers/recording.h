// Saving each transfer of a series in a numbered file, and section [Rec] of the settings.
#pragma once

#include "app/link/operations/series.h"
#include "app/services/settings.h"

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

// The kinds reach these through `RecScreenHook` and `RecWavesHook`, before `MultTrWaitNext`. False ends the series.

bool RecSaveScreen(int window);

/// `waves` are the sources that were transferred, in rising order. They may all name the same window.
bool RecSaveWaves(std::span<const RecordedWave> waves);

/// What tells the file of a source from the others of its transfer.
std::string RecItemSuffix(int source);
