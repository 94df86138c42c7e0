/*
 * Checks the stream of saved windows: the exact bytes written, the older layouts still read, and
 * the line between a record that is absent and one that is damaged. Streams are put together from
 * nested blocks, where a section is a block whose body is a row of record blocks. The tests share
 * one file record and one path, and a stream must be closed before its file is replaced. Many
 * cases sit exactly at a size limit or one byte beyond it, so the numbers here have to change
 * together with the limits of the library.
 */
#include "kw47/kws.h"
#include "platform/device_context.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

#include <functional>

using platform::ByteWriter;
using namespace std::string_literals;

namespace {

std::string Text(const ByteWriter& fields)
{
    return std::string(platform::asText(fields.bytes()));
}

// A tag byte, the length of the body, and the body. The length does not include the head, which
// has 3 bytes in version 0 and 5 bytes in the others. Sections and records share this form, so
// calls can be nested.
std::string Block(int tag, const std::string& body, int version = 4)
{
    ByteWriter head;
    head.u8(tag);
    return Text(version == 0 ? head.u16(std::ssize(body)) : head.u32(std::ssize(body))) + body;
}

std::string StreamOf(const std::string& sections, int version = 4)
{
    // The header has 12 bytes, so the first section starts at offset 12. The byte 0x70 marks the
    // end of the stream.
    return Text(ByteWriter().text("KW.KWS").u8(0x1A).u8(0).u16(2).u16(version)) + sections + '\x70';
}

std::string CaptionField()
{
    // A length and a fixed field of 64 bytes, 66 in all. The length given is that of the field, so
    // the zeros after the text must not end up in the caption.
    return Text(ByteWriter().u16(64).text("Pump").zeros(60));
}

class KwsStream : public testing::Test {
protected:
    // Closes what the previous call left open, so a test can call it in a loop.
    KwsStatus open(const std::string& bytes)
    {
        KwsFileClose(file, path);
        WriteFile(path, bytes);
        return KwsFileOpen(file, path);
    }

    void TearDown() override { KwsFileClose(file, path); }

    const ScratchFolder folder;
    const std::filesystem::path path = folder / "test.kws";
    KwFile file;
};

TEST_F(KwsStream, IsWrittenToTheByte)
{
    ScreenWindowRecord screen{.PaletteCount = 1, .PalNr = 1};
    GenElemsAssign(screen.PaletteBlock2, ByteWriter().u32(0xABCDEF).zeros(1020).bytes());
    KwImage frame{2, 1, ImageDepth::Palette, 4.5};
    GenElemsAssign(frame.ImageBlock, platform::asBytes("xy"));

    // The list is evaluated from left to right before the loop starts, so a failure is reported
    // only after the remaining calls have run too.
    for (const KwsStatus status : {KwsFileCreate(file, path),
                                   KwsSectCreate(file, KwsSection::Screen),
                                   KwsSvCaption(file, "Pump"),
                                   KwsSvColors(file, {1, 2, 3, 4}),
                                   KwsSvPalettes(file, screen),
                                   KwsSvWinPos(file, {-1, 2, 3, 4, 5, 6, 7, 8}),
                                   KwsSvDescrOn(file, true),
                                   KwsSvDbOn(file, true),
                                   KwsSvWindowState(file, 1),
                                   KwsSvWindowState(file, 2),
                                   KwsSvRgIdAct(file, 1),
                                   KwsSvRpLink(file, 2309),
                                   KwsSvInstrument(file, 17),
                                   KwsSvProducer(file, 337),
                                   KwsSvSource(file, 3),
                                   KwsSvDateTime(file, 2.5),
                                   KwsSvDescription(file, "a\0b\0"s),
                                   KwsSvKw(file, frame),
                                   KwsSvKw(file, frame),
                                   KwsSectCreate(file, KwsSection::Setup),
                                   KwsSvSetup(file, platform::asBytes("set"), "me"),
                                   KwsEofCreate(file)})
        ASSERT_EQ(status, KwsStatus::Success);
    // Nothing can be added once the end mark is written.
    EXPECT_EQ(KwsSvProducer(file, 1), KwsStatus::NotAppended);

    // The calls that describe the window share one record of 2184 bytes, whatever their order. The
    // window state was saved as 1 and then as 2: flag 2, which reads back as state 1 in
    // ReadsTheWindowsOfOlderVersions, is gone, so the second call replaced the first.
    ByteWriter window;
    window.u32(-1).u32(2).u32(3).u32(4).u16(1 | 4 | 8).u32(5).u32(6).u32(7).u32(8).u32(1).u32(2).u32(3).u32(4).zeros(
        12);
    window.u16(1).u16(1).zeros(1024).u32(0xABCDEF).zeros(1020).text(CaptionField()).u16(1).u16(2309);
    ASSERT_EQ(window.size(), 2184);
    const std::string image = Block(0x33, Text(ByteWriter().u16(2).u16(1).u8(8).f64(4.5).text("xy")));
    // The four calls for producer, instrument, source and date also fill one record, in an order
    // of its own. Images are appended instead, so saving the same frame twice gives two records.
    // The section length has to grow with each of them.
    const std::string first = Block(0x52, Text(window)) +
                              Block(0x20, Text(ByteWriter().u16(337).u16(17).u16(3).f64(2.5))) +
                              Block(0x60, "a\0b\0"s) + image + image;
    EXPECT_EQ(FileContents(path), StreamOf(Block(0x10, first) + Block(0x19, Block(0x39, "\3\0set\2\0me"s))));
}

TEST_F(KwsStream, HoldsAFullFrameUncompressed)
{
    KwImage frame{320, 240, ImageDepth::Palette};
    GenElemsAssign(frame.ImageBlock, ByteArray(320 * 240));
    KwsFileCreate(file, path);
    KwsSectCreate(file, KwsSection::Screen);
    ASSERT_EQ(KwsSvKw(file, frame), KwsStatus::Success);
    // The image body is 13 bytes of head and 320 * 240 = 76800 pixels, 76813 in all. The section
    // adds the 5 bytes of the record head, which makes 76818.
    EXPECT_EQ(FileContents(path).substr(12, 10), Text(ByteWriter().u8(0x10).u32(76818).u8(0x33).u32(76813)));
}

TEST_F(KwsStream, ReadsTheWindowsOfOlderVersions)
{
    // The positions take two bytes each in the older layouts and four in the wide one. The value
    // 0xFFFF must become -1 when it is widened, except in version 0, where 65535 is expected.
    const std::string narrow = Text(ByteWriter().u16(0xFFFF).u16(2).u16(3).u16(4).u16(2).u16(5).u16(6));
    const std::string three = Text(ByteWriter().u32(10).u32(11).u32(12));
    const std::string seven = three + std::string(16, '\0');
    const std::string wide = Text(ByteWriter().u32(-1).u32(2).u32(3).u32(4).u16(2).u32(5).u32(6).u32(7).u32(8));
    // Version 0 splits the window over two records, and its caption length of 4 cuts "Pumping" to
    // "Pump". Layouts without the last two placement values give 425 and 132 for them. Three
    // stored colours do not always go to the first three places: version 1 leaves the second one
    // 0. Records built without a version have four-byte lengths, which suits each version but 0.
    const struct {
        std::string Records;
        WindowPlacement Placement;
        KwsColors Colors;
    } versions[] = {
        {Block(0x50, "\xFF\xFF\2\0\5\0\6\0"s + three + "\2\0\4\0Pumping"s + std::string(57, '\0'), 0) +
             Block(0x51, "\3\0\4\0"s, 0),
         {65535, 2, 3, 4, 5, 6, 425, 132},
         {10, 11, 12}},
        {Block(0x52, narrow + three + CaptionField()), {-1, 2, 3, 4, 5, 6, 425, 132}, {10, 0, 11, 12}},
        {Block(0x52, narrow + seven + CaptionField()), {-1, 2, 3, 4, 5, 6, 425, 132}, {10, 11, 12}},
        {Block(0x52, wide + seven + CaptionField() + "\0\0\0\0"s), {-1, 2, 3, 4, 5, 6, 7, 8}, {10, 11, 12}},
    };
    for (int version = 0; version < 4; ++version) {
        SCOPED_TRACE(version);
        // The records of versions 0 and 1 end before the date, which must then be reported as
        // absent and not as damage.
        const std::string information =
            Block(0x20, "\0\0\x11\0\0\0"s + std::string(version < 2 ? 0 : 8, '\0'), version);
        // A section with tag 0x11 comes first but is passed over: the current section after
        // opening is the setup, and there is no section 1.
        const std::string sections =
            Block(0x11, "old", version) + Block(0x19, versions[version].Records + information, version);
        ASSERT_EQ(open(StreamOf(sections, version)), KwsStatus::Success);
        EXPECT_EQ(KwsSectType(file), KwsSection::Setup);

        WindowPlacement placement;
        KwsColors colors{};
        std::string caption;
        int state = 0;
        int model = 0;
        double date = 0;
        KwsRdWinPos(file, placement);
        KwsRdColors(file, colors);
        KwsRdCaption(file, caption);
        KwsRdWindowState(file, state);
        KwsRdInstrument(file, model);
        EXPECT_EQ(std::tie(placement, colors), std::tie(versions[version].Placement, versions[version].Colors));
        EXPECT_EQ(std::tie(caption, state, model), std::tuple("Pump", 1, 17));
        EXPECT_EQ(KwsRdDateTime(file, date), version < 2 ? KwsStatus::Absent : KwsStatus::Success);
        EXPECT_EQ(KwsSectSeek(file, 1), KwsStatus::Absent);
    }
    EXPECT_EQ(open(StreamOf("", 5)), KwsStatus::BadFormat);
}

TEST_F(KwsStream, DamageIsNotMistakenForAbsence)
{
    KwImage image;
    ByteArray setup;
    std::string text;
    // The 9 bytes besides the pixels are the depth and the date, which complete the head of 13
    // bytes.
    const auto frame = [](int width, int height, int pixels) {
        return Block(0x33, Text(ByteWriter().u16(width).u16(height).zeros(9 + pixels)));
    };
    // A size of -2 by -2 is stored as 65534 by 65534, yet multiplies to the matching 4 if it is
    // read as signed. The last record claims 0xFFFFFFFB bytes: with its head of 5 that wraps to 0
    // in 32 bits, and a search for the next record would not move on.
    for (const std::string& records : {frame(2, 2, 3), frame(0, 2, 4), frame(-2, -2, 4), Block(0x33, "short"),
                                       frame(1, 1, 1).substr(0, 10), "\x20\xFB\xFF\xFF\xFF"s}) {
        open(StreamOf(Block(0x10, records)));
        EXPECT_EQ(KwsRdKw(file, image, 0), KwsStatus::BadFormat);
    }
    // The name claims 9 characters where its record holds 2. The record behind it has enough bytes
    // to satisfy a read that runs over the end, so only a check against the record itself finds
    // the damage.
    open(StreamOf(Block(0x19, Block(0x39, "\3\0set\x09\0me"s) + Block(0x60, "more than nine"))));
    EXPECT_EQ(KwsRdSetup(file, setup, text), KwsStatus::BadFormat);

    const std::string whole = StreamOf(Block(0x10, frame(2, 2, 4)));
    // Cuts the stream anywhere from just after the section tag to one byte before the section
    // ends. A cut that removes just the end mark is left out, since the section is then complete.
    for (std::size_t size = 13; size < whole.size() - 1; ++size) {
        open(whole.substr(0, size));
        ASSERT_EQ(KwsSectSeek(file, 0), KwsStatus::BadFormat) << size;
    }
}

TEST_F(KwsStream, ALengthBeyondTheFileOrTheLargestRecordIsDamage)
{
    ScopedBlock block;
    int number = 0;
    KwImage image;
    ByteArray setup;
    std::string text;
    const struct {
        int Section;
        int Tag;
        int Largest;  ///< of a body in a stream of version 4
        std::function<KwsStatus()> Read;
    } records[] = {
        {0x10, 0x20, 14, [&] { return KwsRdInstrument(file, number); }},
        {0x10, 0x30, 0xFFFF, [&] { return KwsRdEps1(file, block.handle(), 0); }},
        {0x10, 0x31, 0xFFFF, [&] { return KwsRdEps2(file, block.handle(), 0); }},
        {0x10, 0x32, 1 << 20, [&] { return KwsRdHgl(file, block.handle(), number); }},
        {0x10, 0x33, 13 + 320 * 240, [&] { return KwsRdKw(file, image, 0); }},
        {0x19, 0x39, 4 + 2 * 16383, [&] { return KwsRdSetup(file, setup, text); }},
        {0x10, 0x52, 2184, [&] { return KwsRdCaption(file, text); }},
        {0x10, 0x60, 1023, [&] { return KwsRdDescription(file, text); }},
    };
    for (const auto& record : records) {
        // One byte more than the largest body, and the file really holds it, so the limit alone
        // must refuse it.
        const std::string tooLong = Block(record.Tag, std::string(record.Largest + 1, '\0'));
        open(StreamOf(Block(record.Section, tooLong)));
        EXPECT_EQ(record.Read(), KwsStatus::BadFormat) << record.Tag;

        // The section holds only the first bytes of the record.
        open(StreamOf(Block(record.Section, tooLong.substr(0, 5) + std::string(record.Largest / 2, '\0'))));
        EXPECT_EQ(record.Read(), KwsStatus::BadFormat) << record.Tag;
    }

    // The largest description still passes. Each part of a setup has its own limit of 16383 bytes,
    // so 16384 in either part is refused although the whole record is within the limit for its
    // body.
    open(StreamOf(Block(0x10, Block(0x60, std::string(1023, 'd')))));
    EXPECT_EQ(KwsRdDescription(file, text), KwsStatus::Success);
    EXPECT_EQ(text.size(), 1023U);
    open(StreamOf(Block(0x19, Block(0x39, Text(ByteWriter().u16(16384).zeros(16384).u16(0))))));
    EXPECT_EQ(KwsRdSetup(file, setup, text), KwsStatus::BadFormat);
    open(StreamOf(Block(0x19, Block(0x39, Text(ByteWriter().u16(1).zeros(1).u16(16384).zeros(16384))))));
    EXPECT_EQ(KwsRdSetup(file, setup, text), KwsStatus::BadFormat);

    // Sections that claim more than any window holds, in a file that holds them in bytes that take no room. Every
    // window has its information, window records of both versions and description once.
    constexpr std::uint32_t Once = 5 * 5 + 14 + 88 + 4 + 2184 + 1023;
    // Each length is one more than the section may have, hence the final 1. The second half of the
    // loop takes it away again.
    const std::pair<int, std::uint32_t> sections[] = {
        {0x10, Once + 100 * 2 * (5 + 0xFFFF) + 1},  // old frames as two print passes
        {0x18, Once + 5 + 128 + 6 * ((64 << 20) + 0x8000) + 1},
        {0x19, Once + 5 + 4 + 2 * 16383 + 1},
        {0x10, 0xFFFFFFF0},
    };
    for (const auto& [tag, length] : sections) {
        open(StreamOf(Text(ByteWriter().u8(tag).u32(length))));
        KwsFileClose(file, path);
        // The file is made 100 bytes longer than the claimed length, so the refusal cannot come
        // from a file that is too short. The sum needs more than 32 bits: 0xFFFFFFF0 + 100 would
        // wrap to 84.
        std::filesystem::resize_file(path, std::uintmax_t{length} + 100);
        ASSERT_EQ(KwsFileOpen(file, path), KwsStatus::Success);
        EXPECT_EQ(KwsSectSeek(file, 0), KwsStatus::BadFormat) << tag;
        KwsFileClose(file, path);
        std::filesystem::resize_file(path, 0);
        WriteFile(path, StreamOf(Text(ByteWriter().u8(tag).u32(length - 1))));
        std::filesystem::resize_file(path, std::uintmax_t{length} + 100);
        ASSERT_EQ(KwsFileOpen(file, path), KwsStatus::Success);
        // One byte less than 0xFFFFFFF0 is still far too long, so that entry has no accepted
        // counterpart.
        if (length != 0xFFFFFFF0) {
            EXPECT_EQ(KwsSectSeek(file, 0), KwsStatus::Success) << tag << " at its longest";
        }
    }
}

TEST_F(KwsStream, WritesNoMoreThanItReads)
{
    KwsFileCreate(file, path);
    KwsSectCreate(file, KwsSection::Setup);
    // Texts are shortened to what can be read back, 1023 characters for a description and 16383
    // for a name. Setup data and plots are refused when too long, since a part of them would be of
    // no use as a whole.
    EXPECT_EQ(KwsSvDescription(file, std::string(2000, 'd')), KwsStatus::Success);
    EXPECT_EQ(KwsSvSetup(file, ByteArray(16384), "name"), KwsStatus::WriteError);
    EXPECT_EQ(KwsSvSetup(file, ByteArray(413), std::string(20000, 'n')), KwsStatus::Success);
    std::string text;
    ByteArray setup;
    EXPECT_EQ(KwsRdDescription(file, text), KwsStatus::Success);
    EXPECT_EQ(text, std::string(1023, 'd'));
    EXPECT_EQ(KwsRdSetup(file, setup, text), KwsStatus::Success);
    EXPECT_EQ(std::tuple(setup.size(), text.size()), std::tuple(413U, 16383U));

    // A plot that an earlier build took whole from a file, and saved with its window.
    KwsSectCreate(file, KwsSection::Screen);
    ScopedBlock plot;
    // The block is one element larger than the limit, so that both lengths below lie within it.
    ASSERT_EQ(GenElemsAlloc(plot.handle(), (1 << 20) + 1, 1, false), 0);
    EXPECT_EQ(KwsSvHgl(file, plot.handle(), (1 << 20) + 1), KwsStatus::WriteError);
    EXPECT_EQ(KwsSvHgl(file, plot.handle(), 1 << 20), KwsStatus::Success);
    ScopedBlock back;
    int length = 0;
    EXPECT_EQ(KwsRdHgl(file, back.handle(), length), KwsStatus::Success);
    EXPECT_EQ(length, 1 << 20);
}

TEST_F(KwsStream, PaletteIndexesFromAFileStayInRange)
{
    // The palette count and number stand at bytes 62 and 64 of the window record. A count of 3 and
    // a number of -1 must both come back as 0, and the record starts with 1 in both, so that
    // values left untouched would show.
    open(StreamOf(Block(0x10, Block(0x52, Text(ByteWriter().zeros(62).u16(3).u16(-1).zeros(2118))))));
    ScreenWindowRecord screen{.PaletteCount = 1, .PalNr = 1};
    ASSERT_EQ(KwsRdPalettes(file, screen), KwsStatus::Success);
    EXPECT_EQ(std::tie(screen.PaletteCount, screen.PalNr), std::tuple(0, 0));
}

TEST_F(KwsStream, KeepsAPicture)
{
    platform::DeviceContext picture(5, 3);
    // The bytes 0xC5, 0xC0 and 0xFF all have the two top bits set, which mark a run in PCX. They
    // survive only if the writer stores them as runs of one. The pixel is the last of the last
    // row, so a row cut short would lose it.
    picture.setPixel(4, 2, 0xC5C0FF);
    std::int32_t progress = 0;
    KwsFileCreate(file, path);
    KwsSectCreate(file, KwsSection::Picture);
    EXPECT_EQ(KwsRdImgHeight(file), 0);
    ASSERT_EQ(KwsSavehDcToPcx(file, picture, 5, 3, 1, progress), KwsStatus::Success);
    EXPECT_EQ(KwsRdImgHeight(file), 3);

    int width = 0;
    int height = 0;
    // Loading takes two steps: the first reads the picture and gives its size, which the context
    // for the second step needs.
    ASSERT_EQ(KwsLoadPcxToMem(file, width, height), KwsStatus::Success);
    platform::DeviceContext loaded(width, height);
    KwsLoadhDCFromMem(file, loaded, 1, progress);
    EXPECT_EQ(loaded.image(), picture.image());
    // Saving and loading both add to the same counter, 3 rows each.
    EXPECT_EQ(progress, 6);
}

}  // namespace
