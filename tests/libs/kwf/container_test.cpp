/*
 * Checks the section container byte for byte against a file built by hand, and then how it treats
 * damaged headers, directory entries and limits. The same hand-made bytes serve as the expected
 * output of writing and as the input of reading, so a change of the layout has to be made in both.
 * A section is written by creating it, opening it, writing its bytes and closing it.
 */
#include "kw47/kwf.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

namespace {

class Container : public testing::Test {
protected:
    /// Two sections, and a third entry that stays free.
    static std::string handMade()
    {
        // The header takes 28 bytes, with the version at byte 8 and the entry count at 22. Three
        // entries of 16 bytes follow, so the contents start at 28 + 48 = 76 and the second section
        // at 76 + 6 = 82.
        platform::ByteWriter out;
        out.text("KW.KWF").u8(0x1A).u8(0).u16(1).zeros(12).u16(3).u32(0);
        out.u32(76).u32(6).u16(1).zeros(6).u32(82).u32(7).u16(2).zeros(6).zeros(16);
        return std::string(platform::asText(out.text("curveswindows").bytes()));
    }

    void addSection(KwfSection type, std::string_view content)
    {
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_EQ(KwfSectCreate(file, type), KwfCreateStatus::Success);
        KwOpen(file, {}, "wb+");
        WriteBytes(file, platform::asBytes(content));
        ASSERT_EQ(KwfSectClose(file), KwfSectStatus::Success);
    }

    void TearDown() override { KwfFileClose(file, path); }

    // Must stay ahead of path, which is initialized from it.
    const ScratchFolder folder;
    const std::filesystem::path path = folder / "test.kwf";
    KwFile file;
};

TEST_F(Container, IsWrittenToTheByte)
{
    ASSERT_EQ(KwfFileCreate(file, path, 3), KwfFileStatus::Success);
    addSection(KwfSection::Curves, "curves");
    addSection(KwfSection::Windows, "windows");
    ASSERT_EQ(KwfFileClose(file, path), 0);
    EXPECT_EQ(FileContents(path), handMade());
}

TEST_F(Container, FindsItsSections)
{
    WriteFile(path, handMade());
    ASSERT_EQ(KwfFileOpen(file, path), KwfFileStatus::Success);
    ASSERT_EQ(KwfSectSeek(file, 1), KwfSectStatus::Success);
    EXPECT_EQ(std::tuple(KwfSectType(file), file.SectionStart, file.SectionLength),
              std::tuple(KwfSection::Windows, 82, 7));
    // A free entry can be sought like a used one and differs by its type; only an index past the
    // directory has no entry.
    ASSERT_EQ(KwfSectSeek(file, 2), KwfSectStatus::Success);
    EXPECT_EQ(KwfSectType(file), KwfSection::Free);
    EXPECT_EQ(KwfSectSeek(file, 3), KwfSectStatus::NoSuchEntry);
}

TEST_F(Container, RefusesOtherSignaturesAndNewerVersions)
{
    EXPECT_EQ(KwfFileOpen(file, path), KwfFileStatus::NotOpened);
    // Byte 0 belongs to the name, byte 7 is the zero that ends the signature, and byte 8 is the
    // low byte of the version, which goes from 1 to 2.
    for (const int position : {0, 7, 8}) {
        WriteFile(path, handMade().replace(position, 1, "\2"));
        EXPECT_EQ(KwfFileOpen(file, path), KwfFileStatus::BadHeader) << position;
        EXPECT_EQ(file.Handle, nullptr);
    }
}

TEST_F(Container, RefusesASectionThatTheFileDoesNotHold)
{
    // The second section begins at byte 82, and its 7 bytes end the file.
    const struct {
        // An empty section may start at the very end, 89, but not at 90. Some sums of start and
        // length overflow 32 bits: 82 + 0xFFFFFFF0 wraps to 66, which would seem to lie inside the
        // file.
        std::uint32_t Start;
        std::uint32_t Length;
        KwfSectStatus Expected;
    } entries[] = {
        {82, 7, KwfSectStatus::Success},
        {82, 0, KwfSectStatus::Success},
        {89, 0, KwfSectStatus::Success},
        {82, 8, KwfSectStatus::EntryUnreadable},
        {90, 0, KwfSectStatus::EntryUnreadable},
        {82, 0x7FFFFFFF, KwfSectStatus::EntryUnreadable},
        {82, 0xFFFFFFF0, KwfSectStatus::EntryUnreadable},
        {0xFFFFFFF0, 7, KwfSectStatus::EntryUnreadable},
    };
    for (const auto& entry : entries) {
        platform::ByteWriter fields;
        fields.u32(entry.Start).u32(entry.Length);
        // Entry 1 begins at byte 28 + 16 = 44 with its start and length. Entry 0 stays intact and
        // must still be found.
        WriteFile(path, handMade().replace(44, 8, platform::asText(fields.bytes())));
        ASSERT_EQ(KwfFileOpen(file, path), KwfFileStatus::Success);
        EXPECT_EQ(KwfSectSeek(file, 0), KwfSectStatus::Success);
        EXPECT_EQ(KwfSectSeek(file, 1), entry.Expected) << entry.Start << " " << entry.Length;
        KwfFileClose(file, path);
    }
}

TEST_F(Container, RefusesSectionsThatItCannotRecord)
{
    ASSERT_EQ(KwfFileCreate(file, path, 2), KwfFileStatus::Success);
    addSection(KwfSection::Curves, "curves");
    // Closing compares the start in the file record with the directory, so a moved start is
    // refused.
    ++file.SectionStart;
    EXPECT_EQ(KwfSectClose(file), KwfSectStatus::WrongStart);

    // A start of 2^31 is one more than a signed 32-bit number holds. The refused call takes no
    // entry: the next section still fits into the directory of two, and the one after it does not.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 31);
    EXPECT_EQ(KwfSectCreate(file, KwfSection::Curves), KwfCreateStatus::EndNotFound) << "its start would wrap";
    std::filesystem::resize_file(path, 100);
    addSection(KwfSection::Curves, "curves");
    EXPECT_EQ(KwfSectCreate(file, KwfSection::Curves), KwfCreateStatus::DirectoryFull);
}

}  // namespace
