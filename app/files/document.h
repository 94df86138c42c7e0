// KWF documents: any windows in one container, whose sections are curve streams and window streams.
#pragma once

#include "app/files/open.h"

#include <filesystem>
#include <span>

/// Name and extension of the document that was last loaded or saved; empty when there is none.
extern std::filesystem::path DocumentName;

/// Makes the file the current document, with a new stamp that no window has yet. An empty path means no document.
void KwfSetDocName(const std::filesystem::path& path);

/// All or nothing: only when the whole file is in place do the windows count as saved. Reports its failures.
[[nodiscard]] bool KwfSave(const std::filesystem::path& path, std::span<const int> windows);

/// The result is that of the last section read.
LoadResult KwfLoad(const std::filesystem::path& path);
