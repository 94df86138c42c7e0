// Loads recording files into waveform windows.
#pragma once

#include <filesystem>

/// True if a recording was loaded. An empty path offers to recover the temporary recording of an earlier run.
bool KwrLoad(const std::filesystem::path& path);
