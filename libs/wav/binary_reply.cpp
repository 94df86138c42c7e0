/*
 * Turns a binary curve reply into a filled curve record. WvRegParse2 cuts the reply into a header
 * and a sample part, each led by its own length, and parses them in that order. The header
 * supplies the level unit and offset; the sample part then says how its values are coded, stores
 * them as levels around zero and corrects the offset to match. The header must therefore come
 * first.
 */
#include "libs/envelope.h"
#include "libs/wav/replies.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace wav {
namespace {

using platform::ByteReader;

/// Bits 4 to 6 of the format byte.
struct SampleLayout {
    int code;
    int values;  ///< for each sample
    int curves;  ///< how many of them are kept
};

// The last row reads two values for each sample and keeps just the first. Format byte 0xE2, for
// instance, has code 0x60, width 2 and the signed bit: three signed two-byte values a sample, for
// three curves.
constexpr SampleLayout Layouts[] = {{0x00, 1, 1}, {0x40, 2, 2}, {0x60, 3, 3}, {0x70, 2, 1}};
constexpr int SignedBit = 0x80;
constexpr int LayoutBits = 0x70;
constexpr int WidthBits = 0x07;

struct ValueCoding {
    int width = 1;
    bool isSigned = false;
    int overRange = 0;
    int underRange = 0;
    int noValue = 0;

    int span() const { return (1 << 8 * width) - 1; }

    /// What is taken off a value so that levels lie around zero.
    int centre() const { return isSigned ? 0 : span() / 2 + 1; }

    // Takes any width but 1 as two bytes, so the width has to be checked before the first call.
    int read(ByteReader& in) const
    {
        if (width == 1)
            return isSigned ? GetSigned1Byte(in) : GetUnsigned1Byte(in);
        return isSigned ? GetSigned2Byte(in) : GetUnsigned2Byte(in);
    }
};

// The special codes are compared with the raw value, before the centre comes off. An unsigned byte
// of 200 that matches none of them becomes level 200 - 128 = 72.
std::int32_t WvRegSampleValue(ByteReader& in, const ValueCoding& coding)
{
    const int value = coding.read(in);
    if (value == coding.noValue)
        return LvlNoValue;
    if (value == coding.underRange)
        return LvlInvalid;
    return value == coding.overRange ? LvlOverRange : value - coding.centre();
}

void readStep(ByteReader& in, std::string& text, double& value)
{
    text = GetFloatString(in);
    value = platform::parseNumber(text).value_or(0);
}

/// Three groups of digits, of which the last two have two each, with blanks between them.
std::string readDigitGroups(ByteReader& in, int firstLength)
{
    std::string text = GetDigits(in, firstLength);
    for (int group = 0; group < 2; ++group)
        text += ' ' + GetDigits(in, 2);
    return text;
}

bool WvRegParseHeader(ByteView header, WaveDataRecord& curve, WaveProtocol protocol)
{
    constexpr int TrendMode = 2;
    const bool hasScales = protocol != WaveProtocol::Binary;
    ByteReader in(header);

    in.skip(1);
    if (!hasScales) {
        curve.TrendFlag = GetUnsigned1Byte(in) == TrendMode;
        in.skip(1);
    }
    curve.YUnit = std::to_string(GetUnsigned1Byte(in));
    curve.XUnit = std::to_string(GetUnsigned1Byte(in));
    if (hasScales) {
        curve.YDivisions = GetSigned2Byte(in);
        curve.XDivisions = GetSigned2Byte(in);
        curve.YPerDiv = GetDouble(in);
        curve.XPerDiv = GetDouble(in);
        curve.YLadder = static_cast<LadderKind>(GetUnsigned1Byte(in));
        curve.XLadder = static_cast<LadderKind>(GetUnsigned1Byte(in));
    }
    curve.YOffset = GetDouble(in);
    curve.XOrigin = GetDouble(in);
    readStep(in, curve.LevelUnitText, curve.LevelUnit);
    readStep(in, curve.IntervalText, curve.SampleInterval);
    if (hasScales) {
        curve.YReference = GetDouble(in);
        curve.XStart = GetDouble(in);
    }
    // The date gets a variable of its own because C++ leaves open the order in which arguments are
    // evaluated, and the date stands before the time.
    const std::string date = readDigitGroups(in, 4);
    curve.Time = GenStrToDateC(date, readDigitGroups(in, 2));
    // Bytes left over fail the header just as missing ones do.
    return in.ok() && in.atEnd();
}

bool storeSamples(ByteReader& in, int count, const SampleLayout& layout, const ValueCoding& coding,
                  WaveDataRecord& curve)
{
    WvSmpsFree(curve);
    CurvePlaces places;
    for (int i = 0; i < layout.curves; ++i) {
        // Set after the freeing, which zeroes the counts, and before the allocation, which takes
        // its size from them.
        curve.Blocks[i].Count = count;
        places[i].WantLevels = true;
    }
    if (WvSmpsAllocAndLock(curve, places) != 0)
        return false;

    std::array<std::int32_t, 3> levels{};
    for (int sample = 0; sample < count; ++sample) {
        // A value that is not kept still has to be read, or the next sample would start in the
        // wrong place.
        std::generate_n(levels.begin(), layout.values, [&] { return WvRegSampleValue(in, coding); });
        formats::shareSpecialLevels(std::span(levels).first(layout.curves));
        for (int i = 0; i < layout.curves; ++i)
            places[i].Levels[sample] = levels[i];
    }
    WvSmpsUnlock(curve, places);

    // The instrument sends the middle curve last.
    if (layout.curves == 3)
        std::swap(curve.Blocks[1].LevelBlock, curve.Blocks[2].LevelBlock);
    return true;
}

ExtractResult WvRegParseSamples(ByteView samples, WaveDataRecord& curve)
{
    ByteReader in(samples);
    const int format = GetUnsigned1Byte(in);
    const auto* const layout = std::ranges::find(Layouts, format & LayoutBits, &SampleLayout::code);
    ValueCoding coding{.width = format & WidthBits, .isSigned = (format & SignedBit) != 0};
    if (layout == std::end(Layouts) || (coding.width != 1 && coding.width != 2))
        return ExtractResult::BadFormat;

    coding.overRange = coding.read(in);
    coding.underRange = coding.read(in);
    coding.noValue = coding.read(in);
    const int count = GetUnsigned2Byte(in);
    if (!in.has(std::int64_t{count} * coding.width * layout->values)) {
        // Block 0 would still hold the levels of an earlier reply.
        WvSmpsFree(curve);
        return ExtractResult::BadFormat;
    }
    if (!storeSamples(in, count, *layout, coding, curve))
        return ExtractResult::NoData;

    curve.LevelSpan = coding.span();
    // Makes up for the centre taken off the values: with a unit of 0.01 the unsigned byte 200 is
    // level 72, the offset grows by 1.28, and 0.72 + 1.28 is again 2.00.
    curve.YOffset += coding.centre() * curve.LevelUnit;
    return ExtractResult::Ok;
}

}  // namespace

// Header fields are written as they are read, so the curve may be partly changed after BadFormat.
ExtractResult WvRegParse2(ByteView reply, WaveDataRecord& curve, WaveProtocol protocol)
{
    ByteReader in(reply, std::endian::big);
    const ByteView header = in.take(in.u16());
    const ByteView samples = in.take(protocol == WaveProtocol::BinaryLong ? in.u32() : in.u16());
    if (!in.ok() || !WvRegParseHeader(header, curve, protocol))
        return ExtractResult::BadFormat;
    return WvRegParseSamples(samples, curve);
}

}  // namespace wav
