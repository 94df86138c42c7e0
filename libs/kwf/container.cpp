/*
 * Keeps a container file in which a fixed-size directory behind a 28-byte header points to
 * sections lying one after another up to the end of the file. Header and entries are read from the
 * file again for each operation; only the index, start and length of the current section stay in
 * memory, in the KwFile. Helpers take the status to report as their last argument and leave
 * through require, which attempt turns into the return value. A new section is created with length
 * 0, filled by the caller at the end of the file, and gets its real length when it is closed.
 */
#include "kw47/kwf.h"

#include "libs/stream.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using namespace formats;
using namespace std::string_view_literals;

constexpr auto Signature = "KW.KWF\x1A\0"sv;
constexpr int Version = 1;
// Signature 8, version 2, zeros 12, entry count 2 and zeros 4 make 28 bytes. Reading and creating
// both rely on this layout.
constexpr int HeaderSize = 28;
constexpr int EntrySize = 16;

/// Six reserved bytes follow, which are never rewritten.
struct KwfDirEntry {
    Offset Start = 0;
    Offset Length = 0;
    KwfSection Type = KwfSection::Free;
};

// Header and directory lie outside the current section, so they are reached by their place in the whole file.

template <std::size_t Size>
std::array<std::uint8_t, Size> readAt(KwFile& file, int position, auto failure)
{
    std::array<std::uint8_t, Size> bytes{};
    require(KwSeekFile(file, position, SeekOrigin::Start) == 0 && ReadBytes(file, bytes) == KwStatus::Ok, failure);
    return bytes;
}

// The flush brings a delayed write error to light here, while it can still be reported under the
// failure of this step.
void writeAt(KwFile& file, int position, ByteView bytes, auto failure)
{
    require(KwSeekFile(file, position, SeekOrigin::Start) == 0 && WriteBytes(file, bytes) == KwStatus::Ok, failure);
    require(KwFlush(file) == KwStatus::Ok, failure);
}

Offset fileLength(KwFile& file, auto failure)
{
    require(KwSeekFile(file, 0, SeekOrigin::End) == 0, failure);
    const Offset end = KwTellFile(file);
    require(end >= 0, failure);
    return end;
}

Offset fileEnd(KwFile& file, auto failure)
{
    const Offset end = fileLength(file, failure);
    require(end <= LargestFile, failure);
    return end;
}

/// Checks the header, and returns the number of directory entries.
int readHeader(KwFile& file, auto failure)
{
    // Older versions are accepted, newer ones refused. The 12 bytes skipped are those written as
    // zeros between version and count.
    const auto bytes = readAt<HeaderSize>(file, 0, failure);
    platform::ByteReader in(bytes);
    require(in.takeText(Signature.size()) == Signature && in.i16() <= Version, failure);
    in.skip(12);
    return in.u16();
}

int entryPosition(int index)
{
    return HeaderSize + EntrySize * index;
}

KwfDirEntry readEntry(KwFile& file, int index, auto failure)
{
    const auto bytes = readAt<EntrySize>(file, entryPosition(index), failure);
    platform::ByteReader in(bytes);
    // The braces fix the order of the reads from left to right, which has to match the order of
    // the fields in the file.
    const KwfDirEntry entry{in.u32(), in.u32(), static_cast<KwfSection>(in.u16())};
    // A section that the file does not hold whole is damage; one that is still being written reaches to the end.
    require(entry.Start <= LargestFile && entry.Length <= LargestFile, failure);
    // In a file of 1000 bytes, Start 900 with Length 200 is refused, while a section just created
    // there, with Start 1000 and Length 0, passes.
    require(entry.Start + entry.Length <= fileLength(file, failure), failure);
    return entry;
}

void writeEntry(KwFile& file, int index, const KwfDirEntry& entry, auto failure)
{
    platform::ByteWriter out;
    out.u32(entry.Start).u32(entry.Length).u16(static_cast<int>(entry.Type));
    writeAt(file, entryPosition(index), out.bytes(), failure);
}

// The index is checked against the count in the file, not one remembered from opening, so a stale
// or negative SectionIndex ends in NoSuchEntry.
KwfDirEntry existingEntry(KwFile& file, int index)
{
    const int count = readHeader(file, KwfSectStatus::BadHeader);
    require(index >= 0 && index < count, KwfSectStatus::NoSuchEntry);
    return readEntry(file, index, KwfSectStatus::EntryUnreadable);
}

// Entries are checked on the way, so a damaged one ahead of the first free one ends the search
// with EntryUnreadable.
int firstFreeEntry(KwFile& file)
{
    const int count = readHeader(file, KwfCreateStatus::BadHeader);
    for (int index = 0; index < count; ++index) {
        if (readEntry(file, index, KwfCreateStatus::EntryUnreadable).Type == KwfSection::Free)
            return index;
    }
    fail(KwfCreateStatus::DirectoryFull);
}

// Changes only the three fields and does not move the file position. Callers have already held
// Start and Length against LargestFile before they are narrowed here.
void makeCurrent(KwFile& file, int index, const KwfDirEntry& entry)
{
    file.SectionIndex = index;
    file.SectionStart = static_cast<std::int32_t>(entry.Start);
    file.SectionLength = static_cast<std::int32_t>(entry.Length);
}

KwfFileStatus openAnd(KwFile& file, const std::filesystem::path& name, const char* mode, auto&& work)
{
    if (KwOpen(file, name, mode) != 0)
        return KwfFileStatus::NotOpened;
    const auto status = attempt<KwfFileStatus>(work);
    // After BadHeader the file is already closed. Any other status from the work leaves it open,
    // and closing it is up to the caller.
    if (status == KwfFileStatus::BadHeader)
        KwClose(file, name);
    return status;
}

}  // namespace

KwfFileStatus KwfFileOpen(KwFile& file, const std::filesystem::path& name)
{
    return openAnd(file, name, "rb", [&] {
        // Beyond the reach of the directory's offsets lies no container of ours, however well its header reads.
        fileEnd(file, KwfFileStatus::BadHeader);
        readHeader(file, KwfFileStatus::BadHeader);
    });
}

KwfFileStatus KwfFileCreate(KwFile& file, const std::filesystem::path& name, int entryCount)
{
    return openAnd(file, name, "wb+", [&] {
        // The count has 16 bits in the header, and the size of the directory below needs a number
        // that is not negative.
        require(std::in_range<std::uint16_t>(entryCount), KwfFileStatus::BadHeader);
        platform::ByteWriter header;
        header.text(Signature).u16(Version).zeros(12).u16(entryCount).zeros(4);
        writeAt(file, 0, header.bytes(), KwfFileStatus::BadHeader);
        // The directory gets its full size at once, because sections start at the end of the file:
        // with 10 entries the first one starts at 28 + 160 = 188.
        writeAt(file, HeaderSize, ByteArray(std::size_t{EntrySize} * entryCount), KwfFileStatus::DirectoryNotWritten);
    });
}

int KwfFileClose(KwFile& file, const std::filesystem::path& name)
{
    return KwClose(file, name);
}

KwfCreateStatus KwfSectCreate(KwFile& file, KwfSection type)
{
    return attempt<KwfCreateStatus>([&] {
        const int index = firstFreeEntry(file);
        const KwfDirEntry entry{.Start = fileEnd(file, KwfCreateStatus::EndNotFound), .Length = 0, .Type = type};
        writeEntry(file, index, entry, KwfCreateStatus::EntryNotWritten);
        makeCurrent(file, index, entry);
    });
}

KwfSectStatus KwfSectClose(KwFile& file)
{
    return attempt<KwfSectStatus>([&] {
        KwfDirEntry entry = existingEntry(file, file.SectionIndex);
        // The directory must still agree with the section held in memory before its entry is
        // rewritten.
        require(entry.Start == file.SectionStart, KwfSectStatus::WrongStart);
        // Everything up to the end of the file is counted in, so the section being closed must be
        // the last one. With Start 188 and the end at 1188, Length becomes 1000.
        entry.Length = fileEnd(file, KwfSectStatus::EndNotFound) - entry.Start;
        require(entry.Length >= 0, KwfSectStatus::EndBeforeStart);
        writeEntry(file, file.SectionIndex, entry, KwfSectStatus::EntryNotWritten);
        makeCurrent(file, file.SectionIndex, entry);
    });
}

KwfSectStatus KwfSectSeek(KwFile& file, int index)
{
    // The entry is looked up before makeCurrent runs, so a failed seek keeps the previous current
    // section.
    return attempt<KwfSectStatus>([&] { makeCurrent(file, index, existingEntry(file, index)); });
}

// A failure comes back as its KwfSectStatus value cast to KwfSection, so callers have to look for
// those values as well as for real types.
KwfSection KwfSectType(KwFile& file)
{
    KwfDirEntry entry;
    const auto status = attempt<KwfSectStatus>([&] { entry = existingEntry(file, file.SectionIndex); });
    return status == KwfSectStatus::Success ? entry.Type : static_cast<KwfSection>(status);
}
