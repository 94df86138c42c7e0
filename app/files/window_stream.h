// Screen and setup windows in a window stream: a KWS file, or a section of a document.
#pragma once

#include "app/files/open.h"
#include "kw47/kws.h"

#include <filesystem>
#include <span>

// Progress units of a window. A picture counts its scan lines.
inline constexpr int KwsScreenProgress = 100;
inline constexpr int KwsSetupProgress = 10;

// Reading.

/// Reports its failures.
LoadResult KwsLoad(const std::filesystem::path& path);

/// Of an open stream, up to the first failure; a window that the user refuses is none. `NoSections` for an empty one.
KwsStatus KwsLoadSections(KwFile& file);

/// The progress units of reading an open stream; -1 when a picture is unreadable.
int KwsSizeSections(KwFile& file);

/// For a KWS file.
void KwsErrMsg(const std::filesystem::path& path, KwsStatus status);

// Writing.

/// Into the container's current section. The caller reports a failure and marks the windows as saved.
[[nodiscard]] bool KwsSave(KwFile& file, std::span<const int> windows);

int KwsCountSel(std::span<const int> windows);
