// Unbuffered files by descriptor, for a writer that must know when its bytes are on the disk.
#pragma once

#include "platform/bytes.h"

#include <cstddef>
#include <filesystem>
#include <span>

namespace platform {

// -1 on failure. Only ordinary files are opened for reading.
int openRawFile(const std::filesystem::path& path);
int createRawFile(const std::filesystem::path& path);

// The number of bytes moved. Writing stops short only when it fails.
std::size_t readRawFile(int descriptor, std::span<std::uint8_t> buffer);
std::size_t writeRawFile(int descriptor, ByteView bytes);

bool syncRawFile(int descriptor);

/// Takes the file's contents out of the page cache, so that the next read comes from the disk. What is not yet written
/// back stays; a file that was flushed leaves nothing behind. False when the system refused.
bool dropCachedFile(int descriptor);
bool closeRawFile(int descriptor);

}  // namespace platform
