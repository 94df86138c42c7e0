/*
 * Wraps a C stream in calls that report failures as values, and lets offsets count from a section
 * inside the file. KwOpen comes first and clears the section, so offsets then count from the start
 * of the file. Reading and writing share one position: both pass through turnTo, which keeps the
 * direction in file.Writing, and the integer calls build on them. Written bytes can wait in the
 * stream, so a full disk may show only in KwFlush or KwClose.
 */
#include "kw47/kw_file.h"
#include "platform/shield.h"

#include <array>
#include <cerrno>
#include <string>
#include <utility>

namespace {

constexpr int Failed = -1;

KwStatus lastWriteFailure()
{
    return errno == ENOSPC || errno == EDQUOT ? KwStatus::DiskFull : KwStatus::WriteError;
}

/// A stream has to be positioned between reading and writing.
bool turnTo(bool writing, KwFile& file)
{
    if (!file.Handle)
        return false;
    // A seek by zero is enough. While the direction stays the same none is made, so the buffer is
    // kept.
    return std::exchange(file.Writing, writing) == writing || std::fseek(file.Handle, 0, SEEK_CUR) == 0;
}

template <typename Unsigned>
KwStatus readInteger(KwFile& file, int& value)
{
    std::array<std::uint8_t, sizeof(Unsigned)> bytes{};
    const KwStatus status = ReadBytes(file, bytes);
    if (status == KwStatus::Ok)
        value = platform::ByteReader(bytes).read<Unsigned>();
    return status;
}

}  // namespace

int KwOpen(KwFile& file, const std::filesystem::path& name, std::string_view mode)
{
    // An empty name stands for the file that is already open, and only goes back to the start of
    // its section.
    if (name.empty())
        return KwSeek(file, 0, SeekOrigin::Start);

    file.SectionIndex = file.SectionStart = file.SectionLength = 0;
    if (mode != "rb" && mode != "rb+" && mode != "wb+")
        return Failed;
    return platform::shielded(Failed, [&] {
        // A folder can be opened for reading, and a pipe would block.
        if (mode.starts_with('r') && !std::filesystem::is_regular_file(name))
            return Failed;
        // Copied before the file is opened, so that a failing copy cannot leave a new handle open
        // behind a failed result.
        std::filesystem::path newName = name;
        const std::string notInherited = std::string(mode) + 'e';
        file.Handle = std::fopen(name.c_str(), notInherited.c_str());
        if (!file.Handle)
            return Failed;
        file.Name = std::move(newName);
        return 0;
    });
}

int KwClose(KwFile& file, const std::filesystem::path& name)
{
    if (name.empty() || !file.Handle)
        return 0;
    // Asked before closing, as the stream is gone afterwards. The close stands first in the next
    // condition, so an earlier error cannot skip it.
    const bool failedBefore = std::ferror(file.Handle) != 0;
    return std::fclose(std::exchange(file.Handle, nullptr)) != 0 || failedBefore ? Failed : 0;
}

KwStatus KwFlush(KwFile& file)
{
    if (!file.Handle)
        return KwStatus::WriteError;
    // C defines fflush only where the last operation was not input, hence the check of the
    // direction.
    if (file.Writing && std::fflush(file.Handle) != 0)
        return lastWriteFailure();
    return std::ferror(file.Handle) ? KwStatus::WriteError : KwStatus::Ok;
}

int KwSeek(KwFile& file, std::int64_t offset, SeekOrigin origin)
{
    if (origin == SeekOrigin::Start)
        return KwSeekFile(file, file.SectionStart + offset, origin);
    // With SectionStart 100 and SectionLength 50, an offset of -10 from the end leads to byte 140
    // of the file. With a length of 0 the end of the file itself counts.
    if (origin == SeekOrigin::End && file.SectionLength > 0)
        return KwSeek(file, file.SectionLength + offset, SeekOrigin::Start);
    return KwSeekFile(file, offset, origin);
}

int KwSeekFile(KwFile& file, std::int64_t offset, SeekOrigin origin)
{
    if (!file.Handle)
        return Failed;
    // Seeking empties the buffer, so a writer that goes to where it already is would lose its benefit.
    if (origin == SeekOrigin::Start && offset >= 0 && offset == KwTellFile(file))
        return 0;
    const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return std::fseek(file.Handle, offset, whence) == 0 ? 0 : Failed;
}

std::int64_t KwTell(KwFile& file)
{
    const std::int64_t position = KwTellFile(file);
    return position == Failed ? Failed : position - file.SectionStart;
}

std::int64_t KwTellFile(KwFile& file)
{
    return file.Handle ? std::ftell(file.Handle) : Failed;
}

std::int64_t KwReadBytes(KwFile& file, std::span<std::uint8_t> buffer, KwStatus& status)
{
    status = KwStatus::ReadError;
    if (!turnTo(false, file))
        return Failed;
    const std::size_t count = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), file.Handle);
    // Reaching the end of the file is no error here: 3 bytes left for a buffer of 10 give 3 and
    // Ok. ReadBytes is stricter and wants all 10.
    if (count < buffer.size() && !std::feof(file.Handle))
        return Failed;
    status = KwStatus::Ok;
    return static_cast<std::int64_t>(count);
}

std::int64_t KwWriteBytes(KwFile& file, ByteView bytes, KwStatus& status)
{
    // Cleared so that an ENOSPC left by an earlier call is not taken for the cause of this
    // failure.
    errno = 0;
    const bool written =
        turnTo(true, file) && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.Handle) == 1);
    status = written ? KwStatus::Ok : lastWriteFailure();
    return written ? std::ssize(bytes) : Failed;
}

KwStatus ReadBytes(KwFile& file, std::span<std::uint8_t> buffer)
{
    KwStatus status{};
    return KwReadBytes(file, buffer, status) == std::ssize(buffer) ? KwStatus::Ok : KwStatus::ReadError;
}

KwStatus WriteBytes(KwFile& file, ByteView bytes)
{
    KwStatus status{};
    KwWriteBytes(file, bytes, status);
    return status;
}

KwStatus ReadOneByteInt(KwFile& file, int& value)
{
    return readInteger<std::uint8_t>(file, value);
}

KwStatus ReadTwoByteInt(KwFile& file, int& value)
{
    return readInteger<std::uint16_t>(file, value);
}

KwStatus WriteOneByteInt(KwFile& file, int value)
{
    return WriteBytes(file, std::array{static_cast<std::uint8_t>(value)});
}
