#include "libs/wav/replies.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace wav {
namespace {

using platform::ByteReader;
using Levels = std::vector<std::int32_t>;

constexpr int LargestByteSpan = 255;

/// The text up to the next comma. An empty or overlong one fails the reader.
std::string_view WvRegTextField(ByteReader& in)
{
    constexpr std::size_t LongestField = 25;
    const std::size_t length = platform::asText(ByteReader(in).takeRest()).substr(0, LongestField + 1).find(',');
    if (length == 0 || length == std::string_view::npos) {
        in.fail();
        return {};
    }
    return in.takeText(static_cast<std::int64_t>(length) + 1).substr(0, length);
}

/// The number with which a field begins, or 0.
double valueOf(std::string_view field)
{
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    return platform::takeNumber(field).value_or(0);
}

/// The two trend sources tell when their recording began.
bool carriesTime(const WaveDataRecord& curve)
{
    return curve.SourceCode == 30 || curve.SourceCode == 31;
}

/// Returns the number of samples.
int readHeader(ByteReader& in, WaveDataRecord& curve)
{
    curve.Name = WvRegTextField(in);
    curve.YUnit = WvRegTextField(in);
    curve.XUnit = WvRegTextField(in);
    curve.YOffset = 0 - valueOf(WvRegTextField(in));
    curve.XOrigin = valueOf(WvRegTextField(in));
    curve.LevelUnitText = WvRegTextField(in);
    curve.IntervalText = WvRegTextField(in);
    curve.LevelSpan = platform::truncateToInt(valueOf(WvRegTextField(in)));
    if (carriesTime(curve)) {
        const std::string_view date = WvRegTextField(in);
        curve.Time = GenStrToDateC(date, WvRegTextField(in));
    }
    curve.TrendFlag = false;
    return platform::truncateToInt(valueOf(WvRegTextField(in)));
}

Levels readByteSamples(ByteReader& in, int count, const WaveDataRecord& curve)
{
    constexpr int FullRecord = 512;
    constexpr int HalfRecord = 256;
    const int centre = curve.LevelSpan / 2 + 1;

    // A record whose first half is all zero volts has only that half.
    if (const double step = valueOf(curve.LevelUnitText); count == FullRecord && step != 0 && in.has(HalfRecord)) {
        const double zero = centre + std::round(-curve.YOffset / step);
        if (std::ranges::all_of(ByteReader(in).take(HalfRecord), [zero](int byte) { return byte == zero; }))
            count = HalfRecord;
    }

    Levels levels;
    for (const int byte : in.take(count))
        levels.push_back(byte == 0 ? LvlNoValue : byte - centre);
    return levels;
}

/// These end at a mark or with the record, and `count` only says how many must be there when the reply ends first.
Levels readWordSamples(ByteReader& in, int count)
{
    constexpr int FullRecord = 240;
    constexpr int EndMark = -32767;
    constexpr int OverRange = 32767;
    constexpr int UnderRange = -32768;

    Levels levels;
    while (in.ok() && std::ssize(levels) < FullRecord && (in.has(2) || std::ssize(levels) < count)) {
        const int value = in.i16();
        if (value == EndMark)
            break;
        levels.push_back(value == OverRange ? LvlOverRange : value == UnderRange ? LvlInvalid : value);
    }
    return levels;
}

}  // namespace

ExtractResult WvRegParse(ByteView reply, WaveDataRecord& curve, CurveBlock& block)
{
    ByteReader in(reply, std::endian::little);
    const int count = readHeader(in, curve);
    if (!in.ok() || count < 0)
        return ExtractResult::BadFormat;
    const Levels levels =
        curve.LevelSpan <= LargestByteSpan ? readByteSamples(in, count, curve) : readWordSamples(in, count);
    if (!in.ok())
        return ExtractResult::BadFormat;

    if (GenElemsAlloc(block.LevelBlock, static_cast<int>(levels.size()), sizeof(std::int32_t), false) != 0)
        return ExtractResult::NoData;
    block.Count = static_cast<int>(levels.size());
    std::ranges::copy(levels, LockedElems<std::int32_t>(block.LevelBlock).begin());
    return ExtractResult::Ok;
}

}  // namespace wav
