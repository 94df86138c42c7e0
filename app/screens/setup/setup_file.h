// Setup files (.SET), which are read but never written.
#pragma once

#include "platform/bytes.h"

#include <filesystem>
#include <optional>
#include <string>

struct SetupFile {
    std::string Identification;  ///< as the instrument gave it
    int Memory = 0;
    ByteArray Setup;
    std::string Name;
};

/// Nothing for a file of another kind or version, and for a damaged one.
std::optional<SetupFile> ParseSetupFile(ByteView bytes);

/// Opens the file in a new window. A failure has been reported.
bool SuRdFile(const std::filesystem::path& path);
