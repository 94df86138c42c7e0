/*
 * Feeds hand-built instrument replies to WvExtractRegData and checks the curve filled from them,
 * then checks the bytes that WvCreateWv makes from a curve. BinaryReply wraps a block of coded
 * samples in a header and Extract hands the replies over, so a test spells out little more than
 * the part it varies. Refusals are tried by cutting a good reply at each length from one byte up.
 * In the other direction, Upload copies out the bytes made and PairsOf drops their six-byte
 * header.
 */
#include "kw47/wav.h"
#include "tests/libs/test_curve.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

constexpr WaveProtocol BinaryProtocols[] = {WaveProtocol::Binary, WaveProtocol::BinaryWithScales,
                                            WaveProtocol::BinaryLong};

ExtractResult Extract(TestCurve& curve, const std::vector<std::string>& replies,
                      WaveProtocol protocol = WaveProtocol::TextHeader)
{
    // Copies of exactly their size, so that a sanitizer sees a read beyond the end.
    std::vector<ByteArray> copies;
    for (const std::string& reply : replies)
        copies.emplace_back(reply.begin(), reply.end());
    // The views point into `copies`, which ends with this call, so nothing left in `curve` may
    // refer to the reply's bytes.
    return WvExtractRegData(curve, std::vector<ByteView>(copies.begin(), copies.end()), protocol);
}

/// Y offset -1 V, x origin 2 s, level unit 0.25 V and interval 0.001 s.
std::string BinaryReply(WaveProtocol protocol, const ByteArray& samples)
{
    platform::ByteWriter out(std::endian::big);
    // A real is a 16-bit mantissa and an 8-bit power of ten: real(25, -2) is 0.25.
    const auto real = [&](int mantissa, int exponent) { out.u16(mantissa).u8(exponent); };
    const bool scales = protocol != WaveProtocol::Binary;
    // The first word counts the bytes after itself up to the sample length: 5 + 12 + 14 = 31 for
    // Binary, and 3 + 4 + 6 + 2 + 12 + 6 + 14 = 47 with scales. A field added here must change it.
    out.u16(scales ? 47 : 31).append(scales ? ByteArray{0, 1, 7} : ByteArray{0, 2, 0, 1, 7});
    if (scales) {
        out.u16(8).u16(12);
        real(5, 0);
        real(2, -2);
        out.u8(2).u8(3);
    }
    real(-1, 0);
    real(2, 0);
    real(25, -2);
    real(1, -3);
    if (scales) {
        real(-20, 0);
        real(3, 0);
    }
    out.text("20000101120000");
    const auto length = std::ssize(samples);
    (protocol == WaveProtocol::BinaryLong ? out.u32(length) : out.u16(length)).append(samples);
    return std::string(platform::asText(out.bytes()));
}

// A coding byte, the raw values for over range, invalid and no value, a 16-bit count of 2, then
// three bytes a sample. Less 128, the triple 0x70, 0x90, 0x80 gives -16, 16 and 0, for blocks 0, 2
// and 1. The second triple has the over-range value 0xFF in first place only, yet it makes the
// sample over range in all three blocks.
const ByteArray ThreeCurves{0x61, 0xFF, 0x01, 0x00, 0, 2, 0x70, 0x90, 0x80, 0xFF, 0x90, 0x80};

TEST(BinaryReplies, FillScalesAndBlocks)
{
    for (const WaveProtocol protocol : BinaryProtocols) {
        TestCurve curve;
        ASSERT_EQ(Extract(curve, {BinaryReply(protocol, ThreeCurves)}, protocol), ExtractResult::Ok);
        EXPECT_EQ(curve.levels(0), (LevelList{-16, LvlOverRange}));
        EXPECT_EQ(curve.levels(1), (LevelList{0, LvlOverRange}));
        EXPECT_EQ(curve.levels(2), (LevelList{16, LvlOverRange}));
        EXPECT_EQ(curve.YUnit + ' ' + curve.XUnit + ' ' + curve.LevelUnitText + ' ' + curve.IntervalText,
                  "1 7 25E-2 1E-3");
        // Levels are raw bytes less 128, so the offset rises to match: raw 0x70 is -1 + 112 * 0.25
        // = 27 V, and level -16 is 31 - 16 * 0.25 = 27 V. Time counts days, with .5 for noon.
        EXPECT_EQ(std::tuple(curve.YOffset, curve.XOrigin, curve.SampleInterval, curve.LevelSpan, curve.Time),
                  std::tuple(-1 + 128 * 0.25, 2, 0.001, 255, 36526.5));
        EXPECT_EQ(curve.TrendFlag, protocol == WaveProtocol::Binary);
        if (protocol != WaveProtocol::Binary) {
            EXPECT_EQ(std::tuple(curve.XDivisions, curve.YPerDiv, curve.XPerDiv, curve.YReference, curve.XStart,
                                 curve.XLadder),
                      std::tuple(12, 5, 0.02, -20, 3, LadderKind::Time));
        }
    }
}

TEST(BinaryReplies, ComeInSeveralCodings)
{
    // The low digit of the coding is the bytes per value, and 0x80 marks them as signed: 0xFFFE is
    // -2, while the unsigned 0x8005 becomes 5. With 0xF1 only the first of two values is kept.
    // With 0xC1 both are; a special value replaces a real one beside it, so 5 with 0x80 gives no
    // value twice, but two different special values both stay.
    const std::tuple<ByteArray, LevelList, LevelList> cases[] = {
        {{0x82, 0x7F, 0xFF, 0x80, 1, 0x80, 0, 0, 3, 0xFF, 0xFE, 0x80, 1, 0x80, 0}, {-2, LvlInvalid, LvlNoValue}, {}},
        {{0x02, 0xFF, 0xFF, 0, 1, 0, 0, 0, 1, 0x80, 5}, {5}, {}},
        {{0xF1, 127, 0x81, 0x80, 0, 2, 1, 127, 3, 4}, {1, 3}, {}},
        {{0xC1, 127, 0x81, 0x80, 0, 3, 0x81, 127, 5, 0x80, 0x81, 5},
         {LvlInvalid, LvlNoValue, LvlInvalid},
         {LvlOverRange, LvlNoValue, LvlInvalid}},
    };
    for (const auto& [samples, first, second] : cases) {
        // The old levels show that a reply also clears the blocks it does not fill.
        TestCurve curve({{9}, {9}, {9}});
        ASSERT_EQ(Extract(curve, {BinaryReply(WaveProtocol::Binary, samples)}, WaveProtocol::Binary),
                  ExtractResult::Ok);
        EXPECT_EQ(curve.levels(0), first);
        EXPECT_EQ(curve.levels(1), second);
        EXPECT_EQ(curve.Blocks[2].LevelBlock, 0U);
    }
}

TEST(BinaryReplies, AreRefusedWhenCutOrMalformed)
{
    TestCurve curve;
    for (const WaveProtocol protocol : BinaryProtocols) {
        const std::string whole = BinaryReply(protocol, ThreeCurves);
        for (std::size_t length = 1; length < whole.size(); ++length)
            EXPECT_EQ(Extract(curve, {whole.substr(0, length)}, protocol), ExtractResult::BadFormat) << length;
        // A coding and a width refused even for a count of zero, then one value where two are
        // announced, then a coding cut after its second byte.
        for (const ByteArray& samples :
             {ByteArray{0x31, 1, 2, 3, 0, 0}, {0x03, 1, 2, 3, 0, 0}, {0x01, 1, 2, 3, 0, 2, 9}, {0x01, 1}})
            EXPECT_EQ(Extract(curve, {BinaryReply(protocol, samples)}, protocol), ExtractResult::BadFormat);
    }
    EXPECT_EQ(Extract(curve, {BinaryReply(WaveProtocol::BinaryWithScales, ThreeCurves)}, WaveProtocol::Binary),
              ExtractResult::BadFormat);

    // Too few values for the count: nothing of the reply before is left to be taken for this one.
    TestCurve earlier({{9}, {9}, {9}});
    // This coding takes two bytes a sample, so 2 samples need 4 bytes, and 3 follow.
    EXPECT_EQ(
        Extract(earlier, {BinaryReply(WaveProtocol::Binary, {0x41, 1, 2, 3, 0, 2, 9, 9, 9})}, WaveProtocol::Binary),
        ExtractResult::BadFormat);
    for (const CurveBlock& block : earlier.Blocks)
        EXPECT_EQ(std::tuple(block.Count, block.LevelBlock, block.XIndexBlock), std::tuple(0, 0U, 0U));
}

TEST(TextReplies, FillOneBlockEach)
{
    TestCurve curve;
    // With this source code the date and time stand before the count; the other text tests leave
    // it unset and have no such fields.
    curve.SourceCode = 30;
    const std::string header = "INPUT A,V,s,+2.5E-1,-1E-3,4E-2,1E-6,255,00/01/01,12:00:00,";
    // The suffix `s` keeps the zero byte inside the samples, where a plain literal would end.
    ASSERT_EQ(Extract(curve, {header + "3,\x80\x00\xFF"s, header + "1,,"}), ExtractResult::Ok);
    EXPECT_EQ(curve.levels(0), (LevelList{0, LvlNoValue, 127}));
    // The sample is itself a comma, which must not be taken for a separator: 44 - 128 = -84. The
    // shorter reply is filled up with no value to the three samples of the longer.
    EXPECT_EQ(curve.levels(1), (LevelList{',' - 128, LvlNoValue, LvlNoValue}));
    EXPECT_EQ(curve.Name + curve.YUnit + curve.XUnit + curve.LevelUnitText + curve.IntervalText, "INPUT AVs4E-21E-6");
    EXPECT_EQ(std::tuple(curve.YOffset, curve.XOrigin, curve.Time), std::tuple(-0.25, -0.001, 36526.5));
}

TEST(TextReplies, EndWhereTheirSamplesDo)
{
    // Of the five words, low byte first, three give levels: 0x8001 and the 5 after it give none.
    // Then 300 words are cut to 240. The last two cases differ only in the level unit: with 1, 256
    // of the 512 bytes are kept, with 0 all of them.
    const std::pair<std::string, LevelList> cases[] = {
        {"1,1,65535,9,\x02\x01\xFF\x7F\x00\x80\x01\x80\x05\x00"s, {0x102, LvlOverRange, LvlInvalid}},
        {"1,1,65535,300," + std::string(600, '\0'), LevelList(240, 0)},
        {"1,1,255,512," + std::string(512, '\x82'), LevelList(256, 2)},
        {"0,1,255,512," + std::string(512, '\x82'), LevelList(512, 2)},
    };
    for (const auto& [rest, levels] : cases) {
        TestCurve curve;
        ASSERT_EQ(Extract(curve, {"A,V,s,1.5,0," + rest}), ExtractResult::Ok);
        EXPECT_EQ(curve.levels(0), levels);
    }
}

TEST(TextReplies, AreRefusedWhenCutOrMalformed)
{
    TestCurve curve;
    for (const std::string whole : {"A,V,s,0,0,1,1,255,3,abc", "A,V,s,0,0,1,1,65535,2,abcd"}) {
        EXPECT_EQ(Extract(curve, {whole}), ExtractResult::Ok);
        for (std::size_t length = 1; length < whole.size(); ++length)
            EXPECT_EQ(Extract(curve, {whole.substr(0, length)}), ExtractResult::BadFormat) << length;
    }
    // An empty x unit, a negative count, a count beyond 32 bits and a name of 26 characters.
    for (const std::string& reply : {"A,V,,0,0,1,1,255,1,a"s, "A,V,s,0,0,1,1,255,-1,a"s,
                                     "A,V,s,0,0,1,1,255,9999999999,a"s, std::string(26, 'A') + ",V,s,0,0,1,1,255,1,a"})
        EXPECT_EQ(Extract(curve, {reply}), ExtractResult::BadFormat) << reply;
    EXPECT_EQ(Extract(curve, {}), ExtractResult::BadFormat);
    EXPECT_EQ(Extract(curve, {"a", "b", "c", "d"}), ExtractResult::BadFormat);
    EXPECT_EQ(Extract(curve, {""}), ExtractResult::NoData);
}

/// One level is one step of the instrument's screen, whose middle is level 10.
ByteArray Upload(const std::vector<LevelList>& blocks)
{
    TestCurve curve(blocks);
    curve.YPerDiv = 25;
    curve.YCentre = 10;
    // `bytes` comes after `block` so that it is destroyed first; the copy is made while both
    // exist.
    const ScopedBlock block(WvCreateWv(curve));
    const LockedElems<const std::uint8_t> bytes(block.handle());
    return {bytes.begin(), bytes.end()};
}

ByteArray PairsOf(const std::vector<LevelList>& blocks)
{
    const ByteArray bytes = Upload(blocks);
    return {bytes.begin() + 6, bytes.end()};
}

TEST(Upload, HasAHeaderAndAtMost300Pairs)
{
    // The header ends in the number of pairs, 0x00FA = 250: 1000 levels in groups of four. With
    // two bytes a pair that makes 6 + 500 = 506, and the middle level 10 becomes 0x80.
    ByteArray expected{0x41, 0xF7, 0x09, 0x00, 0x00, 0xFA};
    expected.resize(506, 0x80);
    EXPECT_EQ(Upload({LevelList(1000, 10)}), expected);
    // Up to 300 samples make a pair each. Beyond that four share one: 301 give 75 and lose the odd
    // one, and 1300 would give 325 but are cut to 300.
    for (const auto& [samples, pairs] : {std::pair{300, 300U}, {301, 75U}, {1300, 300U}})
        EXPECT_EQ(PairsOf({LevelList(samples, 0)}).size(), 2 * pairs);
    EXPECT_EQ(PairsOf({LevelList(500, 0), LevelList(450, 0)}).size(), 600U);
    EXPECT_TRUE(Upload({}).empty());
}

TEST(Upload, NarrowsGroupsButNotEnvelopes)
{
    // Groups of four, as 304 samples are more than 300. Levels 0 to 20 would be 118 to 138 and are
    // narrowed by one at both ends to 119 and 137. For 10 and 11 the ends would cross, so both
    // become 128. Over range fills its pair with 247, no value with 0. For 900 the limit applies
    // after the narrowing, or 246 would come out.
    LevelList levels{0, 20,           5,          5, 10,         11, 10, 10, 10, 12,  10, 10,
                     0, LvlOverRange, LvlNoValue, 0, LvlNoValue, 0,  0,  0,  10, 900, 10, 10};
    levels.resize(304);
    ByteArray pairs = PairsOf({levels});
    pairs.resize(12);
    EXPECT_EQ(pairs, (ByteArray{119, 137, 128, 128, 129, 129, 247, 247, 0, 0, 129, 247}));
    // The lower and upper blocks make the pairs, unnarrowed; the middle one does not show. Invalid
    // becomes 9, the lowest step.
    EXPECT_EQ(PairsOf({{0, LvlInvalid}, {5, 5}, {20, 20}}), (ByteArray{118, 138, 9, 138}));
}

TEST(Upload, KeepsLevelsBeyondTheScreenOnTheirSide)
{
    // Level 138 would be 138 - 10 + 128 = 256, which wraps to 0 in a byte, so the limits 9 and 247
    // must apply before the value is narrowed to one.
    EXPECT_EQ(PairsOf({{210, 138, -190, 2'000'000'000}}), (ByteArray{247, 247, 247, 247, 9, 9, 247, 247}));
}

}  // namespace
