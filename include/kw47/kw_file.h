// kw47gen's file access. Positions count from the start of the current section, so a library reads a section of a
// container just as it reads a file of its own.
#pragma once

#include "kw47/elements.h"
#include "kw47/export.h"
#include "platform/bytes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

enum class KwFileKind { Container = 0, Curves = 1, Windows = 2 };

struct KwFile {
    std::filesystem::path Name;
    std::FILE* Handle = nullptr;  ///< null while closed
    bool Writing = false;         ///< the last transfer was a write
    int SectionIndex = 0;
    std::int32_t SectionStart = 0;
    std::int32_t SectionLength = 0;      ///< 0 for a plain file, and for a section that is being written
    std::shared_ptr<void> LibraryState;  ///< belongs to the library that has the stream open
    KwFileKind Kind = KwFileKind::Container;
    /// Asked by the readers of the data-file libraries before each read, which fails while it answers true: the
    /// caller's way to end a long load at once. None for a record that is never cut short.
    bool (*CutShort)() = nullptr;
};

enum class KwStatus {
    Ok = 0,
    ReadError = 2,  ///< also the end of the data
    WriteError = 3,
    DiskFull = 10,
};

enum class SeekOrigin { Start = 0, Current = 1, End = 2 };

/// `mode` is "rb", "rb+" or "wb+". An empty name opens nothing, but goes back to the start of the section. 0 or -1.
KW47_EXPORT(gen, KwOpen, int(KwFile& file, const std::filesystem::path& name, std::string_view mode));

/// A nameless or closed record is left alone. 0, or -1 when not all that was written has reached the file.
KW47_EXPORT(gen, KwClose, int(KwFile& file, const std::filesystem::path& name));

/// Writes are buffered, so their failure may show only here, at a seek, and in any case at `KwClose`.
KW47_EXPORT(gen, KwFlush, KwStatus(KwFile& file));

// Within the section, and within the whole file. -1 on failure.
KW47_EXPORT(gen, KwSeek, int(KwFile& file, std::int64_t offset, SeekOrigin origin));
KW47_EXPORT(gen, KwSeekFile, int(KwFile& file, std::int64_t offset, SeekOrigin origin));
KW47_EXPORT(gen, KwTell, std::int64_t(KwFile& file));
KW47_EXPORT(gen, KwTellFile, std::int64_t(KwFile& file));

// The number of bytes, or -1. Reading stops at the end of the file, but not at that of the section.
KW47_EXPORT(gen, KwReadBytes, std::int64_t(KwFile& file, std::span<std::uint8_t> buffer, KwStatus& status));
KW47_EXPORT(gen, KwWriteBytes, std::int64_t(KwFile& file, ByteView bytes, KwStatus& status));

// Anything less than all bytes is a failure.
KW47_EXPORT(gen, ReadBytes, KwStatus(KwFile& file, std::span<std::uint8_t> buffer));
KW47_EXPORT(gen, WriteBytes, KwStatus(KwFile& file, ByteView bytes));

// Unsigned, low byte first.
KW47_EXPORT(gen, ReadOneByteInt, KwStatus(KwFile& file, int& value));
KW47_EXPORT(gen, ReadTwoByteInt, KwStatus(KwFile& file, int& value));
KW47_EXPORT(gen, WriteOneByteInt, KwStatus(KwFile& file, int value));

// The bytes of a meter recording. There is one buffer, so one such file can be open at a time.

enum class KwrStatus { Ok = 0, EndOfFile = 9, NotOpened = 13 };

KW47_EXPORT(gen, KwrOpen, KwrStatus(const std::filesystem::path& name, int& descriptor));
KW47_EXPORT(gen, KwrCreate, KwrStatus(const std::filesystem::path& name, int& descriptor));

/// The next byte, or -1.
KW47_EXPORT(gen, KwrGetC, int(int descriptor, KwrStatus& status));

// All that follow give 0, or -1 on failure.

KW47_EXPORT(gen, KwrPutC, int(int descriptor, int byte, KwrStatus& status));

// Integers of 1 to 4 bytes, high byte first. The top bit is the sign; a negative value is stored as its complement.
KW47_EXPORT(gen, KwrGetL, int(int descriptor, int byteCount, std::int32_t& value, KwrStatus& status));
KW47_EXPORT(gen, KwrPutL, int(int descriptor, std::int32_t value, int byteCount, KwrStatus& status));

/// Returns when all that was put is on the disk.
KW47_EXPORT(gen, KwrFlush, int(int descriptor));

/// A file that cannot be flushed stays open.
KW47_EXPORT(gen, KwrClose, int(int descriptor));
