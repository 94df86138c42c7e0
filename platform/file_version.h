// The versions of our own binary files, and of the system's libraries that they use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define KW47_VERSION_SECTION ".kw47.version"

/// Stamps the file that is being built with the project's version. Written once in the program and in each library.
#define KW47_VERSION_NOTE                                                                                              \
    [[gnu::used, gnu::retain, gnu::section(KW47_VERSION_SECTION)]] static const char VersionNote[] = KW47_VERSION

namespace platform {

/// Reads the stamp without loading the file. Nothing when it is missing or has none.
std::optional<std::string> fileVersion(const std::filesystem::path& file);

struct RuntimeLibrary {
    std::string name;
    std::optional<std::string> version;
};

/// The toolkit's libraries, libpng and zlib, as they are installed here.
std::vector<RuntimeLibrary> runtimeLibraries();

}  // namespace platform
