/*
 * Takes pictures through PCX files in both directions. `save` draws a picture into a context,
 * writes it and returns the bytes, which tests compare or patch; `load` puts bytes into the same
 * file and decodes them into `loaded`. Netpbm's tools serve as a second reader and writer, so an
 * error that the program's own two directions share would still show. The last test probes files
 * for kind and size without decoding them.
 */
#include "kw47/img.h"
#include "platform/code_page.h"
#include "platform/device_context.h"
#include "tests/basics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::string_literals;
using platform::DeviceContext;

// The first 21 columns are noise and the rest is one colour, so each line has both short and long
// runs. The seed is fixed, which makes the picture repeatable.
QImage RandomPicture(int width, int height, int colorCount)
{
    std::mt19937 random(3);
    std::vector<QRgb> colors(colorCount);
    std::ranges::generate(colors, [&] { return random() | 0xFF000000; });
    QImage picture(width, height, QImage::Format_RGB32);
    for (int index = 0; index < width * height; ++index)
        picture.setPixel(index % width, index / width, index % width > 20 ? colors[0] : colors[random() % colorCount]);
    return picture;
}

class Pcx : public testing::Test {
protected:
    std::string save(const QImage& picture)
    {
        DeviceContext context;
        context.setImage(picture);
        EXPECT_EQ(ImgDcToPcx(file, context, picture.width(), picture.height(), 2, progress), PcxResult::Ok);
        return FileContents(file);
    }

    std::string saveWhite(int width, int height) { return save(DeviceContext(width, height).image()); }

    // ImgPcxToMem must succeed first: it gives the size for the context, and ImgMemToDc then
    // fetches the decoded picture without being told the file. After a failure `loaded` stays as
    // it was.
    PcxResult load(const std::string& bytes)
    {
        WriteFile(file, bytes);
        int width = 0;
        int height = 0;
        const PcxResult result = ImgPcxToMem(file, width, height);
        if (result == PcxResult::Ok) {
            loaded.resize(width, height);
            ImgMemToDc(loaded, 0, progress);
        }
        return result;
    }

    ScratchFolder folder;
    std::filesystem::path file = folder / "picture.pcx";
    DeviceContext loaded;
    std::int32_t progress = 0;
};

TEST_F(Pcx, WritesTheStandardPaletteIntoTheHeader)
{
    // Red, green and blue of the sixteen entries, which a reader of a 16-colour file would take.
    const std::uint8_t palette[16][3] = {
        {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0x80, 0x80, 0x80},
        {0xC0, 0xC0, 0xC0}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
        {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
    };
    const std::string bytes = saveWhite(3, 2);
    ASSERT_GE(bytes.size(), 64U);
    for (int entry = 0; entry < 16; ++entry) {
        // The palette fills header bytes 16 to 63, three per entry, which is why 64 bytes are
        // required above. The cast is needed because char may be signed.
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[16 + 3 * entry + part]), palette[entry][part]) << entry;
    }
}

TEST_F(Pcx, RunsCrossPlanesButNotScanLines)
{
    const std::string bytes = saveWhite(6, 3);
    // The corners are inclusive and little-endian: 5 and 2 stand for 6 by 3 pixels.
    EXPECT_EQ(bytes.substr(0, 22), "\x0A\5\1\x08\0\0\0\0\5\0\2\0\x20\3\x58\2\0\0\0\x80\0\0"s);
    // Three planes of six bytes per line.
    EXPECT_EQ(bytes.substr(64, 6), "\0\3\6\0\0\0"s);
    // A line is 3 * 6 = 18 equal bytes, written as the count 0xC0 + 18 = 0xD2 and the value. All
    // 54 bytes would fit one run, but each line starts a new one.
    EXPECT_EQ(bytes.substr(128), "\xD2\xFF\xD2\xFF\xD2\xFF");
    EXPECT_EQ(progress, 6);

    // 66 equal bytes exceed the longest run of 63, which leaves a second run of three.
    EXPECT_EQ(saveWhite(22, 1).substr(128), "\xFF\xFF\xC3\xFF");
    // Plane lines are padded to an even length. A single 0xFF needs a count, because bytes from
    // 0xC0 up would be taken for one; the zero stands alone.
    EXPECT_EQ(saveWhite(1, 1).substr(128), "\xC1\xFF\0\xC1\xFF\0\xC1\xFF\0"s);
}

TEST_F(Pcx, APictureOfOddWidthComesBackAndNetpbmAgrees)
{
    const QImage picture = RandomPicture(101, 9, 300);
    const std::string bytes = save(picture);
    const std::string converted = RunTool("pcxtoppm", {platform::pathToScreen(file)});
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(converted)), picture);

    // Bytes after the picture data must not disturb the reader.
    ASSERT_EQ(load(bytes + "trailer"), PcxResult::Ok);
    EXPECT_EQ(loaded.image(), picture);
}

TEST_F(Pcx, ReadsWhatNetpbmWrites)
{
    const QString source = platform::pathToScreen(folder / "picture.ppm");
    // At most 16 colours, so that the picture also fits the layout with four planes.
    const QImage picture = RandomPicture(37, 5, 16);
    ASSERT_TRUE(picture.save(source));
    for (const QStringList& layout : {QStringList{"-24bit"}, QStringList{"-planes=4"}}) {
        ASSERT_EQ(load(RunTool("ppmtopcx", layout + QStringList{source})), PcxResult::Ok);
        EXPECT_EQ(loaded.image(), picture);
    }
}

TEST_F(Pcx, DamagedHeadersAndDataAreRefused)
{
    const std::string good = saveWhite(6, 3);
    // Overwrites bytes in a copy, leaving `good` and the file length unchanged.
    const auto changed = [&](int offset, const std::string& bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // The good file has 134 bytes: the header of 128 and three runs of two. Cutting at 127
    // therefore breaks the header, and at 133 the last run loses its value. The six gigabytes are
    // 65535 bytes * 3 planes * 32767 lines. A last run that claims 63 bytes instead of 18 is
    // accepted.
    const std::pair<std::string, PcxResult> cases[] = {
        {good.substr(0, 127), PcxResult::NotPcx},
        {changed(0, "\x0B"), PcxResult::NotPcx},
        {good.substr(0, 133), PcxResult::Unreadable},
        {changed(65, "\1"), PcxResult::Unreadable},                                   // 256 colours
        {changed(4, "\xFF\xFF\0\0\4\0"s), PcxResult::Unreadable},                     // from column 65535 to column 4
        {changed(10, "\0\x80"s), PcxResult::Unreadable},                              // too high
        {changed(66, "\5"), PcxResult::Unreadable},                                   // lines shorter than the width
        {changed(66, "\xFF\xFF").replace(10, 2, "\xFE\x7F"), PcxResult::Unreadable},  // six gigabytes
        {changed(132, "\xFF"), PcxResult::Ok},                                        // the last run is too long
    };
    for (const auto& [bytes, result] : cases)
        EXPECT_EQ(load(bytes), result) << &bytes - &cases[0].first;

    EXPECT_EQ(ImgDcToPcx(folder / "missing" / "a.pcx", loaded, 1, 1, 0, progress), PcxResult::NotWritten);
}

TEST_F(Pcx, TheProbeTellsKindAndSize)
{
    ImgFileInfo info;
    const auto probe = [&](const std::string& bytes) {
        WriteFile(file, bytes);
        return ImgGetFileInfo(file, info);
    };
    // Has to come before the first `probe`, which creates the file.
    EXPECT_EQ(ImgGetFileInfo(file, info), ProbeResult::CannotOpen);
    EXPECT_EQ(probe("BM" + std::string(98, '\0')), ProbeResult::TooShort);
    EXPECT_EQ(probe(std::string(200, 'x')), ProbeResult::Unknown);

    // Width and height are little-endian at offsets 18 and 22: 0x140 is 320, and the signed height
    // of -2 is reported as it stands.
    EXPECT_EQ(probe("BM" + std::string(16, '\0') + "\x40\1\0\0\xFE\xFF\xFF\xFF"s + std::string(174, '\0')),
              ProbeResult::Known);
    EXPECT_THAT(info, testing::FieldsAre(PictureKind::Bmp, 320, -2));
    // Moves the left edge to column 10. The right edge is 19, so the width is 19 - 10 + 1 = 10.
    EXPECT_EQ(probe(saveWhite(20, 3).replace(4, 1, "\x0A")), ProbeResult::Known);
    EXPECT_THAT(info, testing::FieldsAre(PictureKind::Pcx, 10, 3));
}

}  // namespace
