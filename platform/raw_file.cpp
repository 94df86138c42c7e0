/*
 * Wraps the POSIX calls on descriptors, repeating reads and writes that a signal interrupts and
 * reducing failures to -1, a short count or false.
 */
#include "platform/raw_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int openRawFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The type is checked first because opening a pipe for reading would wait for a writer. With
    // the error code, a failed check gives false instead of an exception.
    return std::filesystem::is_regular_file(path, error) ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
}

int createRawFile(const std::filesystem::path& path)
{
    constexpr mode_t ReadWriteForAll = 0666;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ReadWriteForAll);
}

std::size_t readRawFile(int descriptor, std::span<std::uint8_t> buffer)
{
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()));
    // End of file and failure both give 0.
    return count > 0 ? count : 0;
}

std::size_t writeRawFile(int descriptor, ByteView bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A call may take only some of the bytes, so the next goes on behind them.
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, &bytes[written], bytes.size() - written));
        if (count <= 0)
            break;
        written += count;
    }
    return written;
}

bool syncRawFile(int descriptor)
{
    return fsync(descriptor) == 0;
}

bool dropCachedFile(int descriptor)
{
    return posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
}

bool closeRawFile(int descriptor)
{
    return close(descriptor) == 0;
}

}  // namespace platform
