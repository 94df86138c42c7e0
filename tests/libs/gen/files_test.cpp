/*
 * Exercises two ways of file access: KwFile, whose positions can count from a section inside a
 * file, and the Kwr calls, which write and read a recording through an integer descriptor. The
 * fixture gives each test a scratch folder, one path in it and a KwFile that is not open yet, and
 * the tests read the file back to see what reached the disk. Bytes may wait in a buffer, so a
 * failed write can show up as late as the flush or the close.
 */
#include "kw47/kw_file.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

namespace {

class Files : public testing::Test {
protected:
    // Also runs after tests that never opened `file` or have closed it already, so KwClose must
    // return 0 for those too.
    void TearDown() override { EXPECT_EQ(KwClose(file, path), 0); }

    const ScratchFolder folder;
    const std::filesystem::path path = folder / "file";
    KwFile file;
    int descriptor = 0;
    KwrStatus status{};
};

TEST_F(Files, PositionsCountFromTheSection)
{
    WriteFile(path, std::string(1000, '.') + "\x34\x12" + std::string(998, '.'));
    ASSERT_EQ(KwOpen(file, path, "rb"), 0);
    // While SectionLength is unset, End means the end of the file: 2000 - 1 - 1000 = 999.
    file.SectionStart = 1000;
    EXPECT_EQ(KwSeek(file, -1, SeekOrigin::End), 0);
    EXPECT_EQ(KwTell(file), 999);

    file.SectionLength = 500;
    EXPECT_EQ(KwSeek(file, 0, SeekOrigin::End), 0);
    EXPECT_EQ(KwTellFile(file), 1500);
    EXPECT_EQ(KwTell(file), 500);
    EXPECT_EQ(KwSeek(file, 10, SeekOrigin::Start), 0);
    EXPECT_EQ(KwSeek(file, 5, SeekOrigin::Current), 0);
    EXPECT_EQ(KwTellFile(file), 1015);
    // 1000 - 1001 would lie before the start of the file itself.
    EXPECT_EQ(KwSeek(file, -1001, SeekOrigin::Start), -1);

    EXPECT_EQ(KwClose(file, {}), 0);
    // Reopening with an empty path goes on with the same file: despite "wb+" its contents are
    // kept, and the read finds the low byte 0x34 at offset 1000, the section start.
    EXPECT_EQ(KwOpen(file, {}, "wb+"), 0);
    int value = 0;
    EXPECT_EQ(ReadTwoByteInt(file, value), KwStatus::Ok);
    EXPECT_EQ(value, 0x1234);
}

TEST_F(Files, RefusesWhatCannotBeOpened)
{
    WriteFile(path, "kept");
    EXPECT_EQ(KwOpen(file, path, "wb"), -1);
    EXPECT_EQ(KwOpen(file, folder.path(), "rb"), -1);
    EXPECT_EQ(KwOpen(file, folder / "missing", "rb+"), -1);
    EXPECT_EQ(KwOpen(file, {}, "rb"), -1);
    EXPECT_EQ(WriteOneByteInt(file, 1), KwStatus::WriteError);
    EXPECT_EQ(FileContents(path), "kept");
}

TEST_F(Files, ReadsAndWritesMayAlternate)
{
    WriteFile(path, "abcd");
    ASSERT_EQ(KwOpen(file, path, "rb+"), 0);
    int value = 0;
    ReadOneByteInt(file, value);
    // Only the low byte is written, so 'X' replaces 'b' and the next read gets 'c'.
    WriteOneByteInt(file, 0x100 + 'X');
    ReadOneByteInt(file, value);
    EXPECT_EQ(value, 'c');

    ByteArray rest(2);
    // One byte is left for a buffer of two: the call fails but still delivers the 'd'.
    EXPECT_EQ(ReadBytes(file, rest), KwStatus::ReadError);
    EXPECT_EQ(rest[0], 'd');
    EXPECT_EQ(WriteBytes(file, platform::asBytes("ef")), KwStatus::Ok);
    EXPECT_EQ(KwFlush(file), KwStatus::Ok);
    EXPECT_EQ(FileContents(path), "aXcdef");
}

TEST_F(Files, AFullDiskIsNeverASuccess)
{
    const std::filesystem::path full = "/dev/full";
    ASSERT_EQ(KwOpen(file, full, "wb+"), 0);
    EXPECT_EQ(WriteBytes(file, ByteArray(100000)), KwStatus::DiskFull);
    EXPECT_EQ(KwClose(file, full), -1);

    ASSERT_EQ(KwOpen(file, full, "wb+"), 0);
    // A single byte fits the buffer, so the full disk is noticed at the flush; the 100000 bytes
    // above fail in the write itself.
    WriteOneByteInt(file, 1);
    EXPECT_EQ(KwFlush(file), KwStatus::DiskFull);
    EXPECT_EQ(KwClose(file, full), -1);

    ASSERT_EQ(KwrCreate(full, descriptor), KwrStatus::Ok);
    KwrPutC(descriptor, 1, status);
    EXPECT_EQ(KwrClose(descriptor), -1);
}

TEST_F(Files, RecordedIntegersAreSignAndComplement)
{
    // A negative value is stored big-endian as its complement with the top bit set: -300 becomes
    // 299, 0x012B, and is written as 81 2B.
    const std::pair<std::int32_t, int> values[] = {{-1, 1}, {300, 2}, {-300, 2}, {-0x7FFFFFFF, 4}};
    ASSERT_EQ(KwrCreate(path, descriptor), KwrStatus::Ok);
    for (const auto& [value, width] : values)
        EXPECT_EQ(KwrPutL(descriptor, value, width, status), 0);
    KwrPutC(descriptor, 'x', status);
    EXPECT_EQ(KwrClose(descriptor), 0);
    EXPECT_EQ(FileContents(path), "\x80\x01\x2C\x81\x2B\xFF\xFF\xFF\xFEx");

    ASSERT_EQ(KwrOpen(path, descriptor), KwrStatus::Ok);
    std::int32_t read = 0;
    for (const auto& [value, width] : values) {
        EXPECT_EQ(KwrGetL(descriptor, width, read, status), 0);
        EXPECT_EQ(read, value);
    }
    EXPECT_EQ(KwrGetL(descriptor, 2, read, status), -1);
    EXPECT_EQ(status, KwrStatus::EndOfFile);
    EXPECT_EQ(KwrClose(descriptor), 0);
    EXPECT_EQ(KwrOpen(folder / "missing", descriptor), KwrStatus::NotOpened);
}

TEST_F(Files, ARecordingPassesThroughItsBuffer)
{
    KwrCreate(path, descriptor);
    // One byte more than the buffer of 512 holds. The period of 251 does not divide 512, so a
    // block read twice would not match.
    for (int i = 0; i < 513; ++i)
        KwrPutC(descriptor, i % 251, status);
    EXPECT_EQ(FileContents(path).size(), 512U);
    EXPECT_EQ(KwrFlush(descriptor), 0);
    EXPECT_EQ(FileContents(path).size(), 513U);
    KwrClose(descriptor);

    KwrOpen(path, descriptor);
    for (int i = 0; i < 513; ++i)
        ASSERT_EQ(KwrGetC(descriptor, status), i % 251);
    EXPECT_EQ(KwrGetC(descriptor, status), -1);
    KwrClose(descriptor);
}

}  // namespace
