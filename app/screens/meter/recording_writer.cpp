/*
 * Writes the running recording to the temporary file as tagged records that the parser can read
 * back. KwrStartFile writes the header and the channels' descriptions, then come samples, gaps and
 * scale changes, with KwrFlushCycle after each cycle, and KwrEndFile closes the file or removes
 * one without samples. The handle and the stop flag are shared by all functions. After the first
 * failed write, later ones do nothing until a new file is started.
 */
#include "app/screens/meter/recording_writer.h"

#include "app/screens/meter/recording_format.h"
#include "app/services/project.h"
#include "kw47/gen.h"
#include "platform/numbers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

bool DeleteTmpRecAtExit = false;

namespace {

/// 0 while no file is open.
int KwrHandle = 0;
// Also true while no file is open, so the put functions can be called at any time without a check.
bool KwrStopped = true;
/// Whether a sample or a gap of this recording has reached the file.
bool KwrHoldsSample = false;

void KwrPutByte(int byte)
{
    KwrStatus status{};
    KwrStopped = KwrStopped || KwrPutC(KwrHandle, byte, status) != 0;
}

void KwrPutInt(std::int32_t value, int size)
{
    KwrStatus status{};
    KwrStopped = KwrStopped || KwrPutL(KwrHandle, value, size, status) != 0;
}

void KwrPutText(std::string_view text)
{
    for (const char character : text)
        KwrPutByte(static_cast<unsigned char>(character));
    KwrPutByte(0);
}

void KwrPutReal(double value, int exponent)
{
    constexpr int MostDecimals = 32;
    // The exponent sets the decimals: -3 gives three, while 0 and above give none.
    KwrPutText(platform::formatFixed(value, std::clamp(-exponent, 0, MostDecimals)));
}

void PutTag(KwrTag tag)
{
    KwrPutByte(static_cast<int>(tag));
}

void PutTag(KwrTag tag, int channel)
{
    PutTag(tag);
    KwrPutByte(channel);
}

void KwrPutXUnitVal(const WaveDataRecord& curve)
{
    PutTag(KwrTag::XUnitValue);
    KwrPutReal(curve.SampleInterval, curve.XExponent);
}

void KwrPutXDigits(const WaveDataRecord& curve)
{
    PutTag(KwrTag::XDigits);
    KwrPutInt(curve.XDigits, 2);
}

void KwrPutXOrigin(const WaveDataRecord& curve)
{
    PutTag(KwrTag::XOrigin);
    KwrPutReal(curve.XOrigin, curve.XExponent);
}

void KwrPutDate(double dayNumber, int channel)
{
    PutTag(KwrTag::Date, channel);
    // The later position goes first: YYYYMMDD becomes YYYYMM/DD and then YYYY/MM/DD. The other way
    // round, the first slash would shift the second position.
    KwrPutText(GenDate_YYYYMMDD(dayNumber).insert(6, "/").insert(4, "/"));
    KwrPutText(GenDateLongTime(dayNumber));
}

void PutChannel(const WaveDataRecord& curve, int channel)
{
    PutTag(KwrTag::Name, channel);
    KwrPutText(curve.Name);
    PutTag(KwrTag::YUnit, channel);
    KwrPutText(curve.YUnit);
    // The x records name no channel and apply to all of them when read, so they are written once.
    if (channel == 0) {
        KwrPutXUnitVal(curve);
        KwrPutXDigits(curve);
        KwrPutXOrigin(curve);
    }
    KwrPutDate(curve.Time, channel);
    KwrPutYUnitVal(curve, channel);
    KwrPutYDigits(curve, channel);
    KwrPutYOffset(curve, channel);
}

void KwrFlushMark()
{
    PutTag(KwrTag::FirstChannel);
    KwrFlushCycle();
}

void CloseFile()
{
    // The handle is set to 0 as it is passed on, so closing again does nothing.
    if (KwrHandle != 0)
        KwrClose(std::exchange(KwrHandle, 0));
    KwrStopped = true;
}

}  // namespace

std::filesystem::path MtTmpRecFile()
{
    return AppDir() / "KW47.KWR";
}

void KwrStartFile(std::span<const WaveDataRecord* const> channels, bool oneWindow)
{
    CloseFile();
    KwrHoldsSample = false;
    KwrStopped = KwrCreate(MtTmpRecFile(), KwrHandle) != KwrStatus::Ok;
    // The file is created even without channels, but closed before a header is written, so it is
    // refused when loaded.
    if (channels.empty()) {
        CloseFile();
        return;
    }
    KwrPutText(KwrSignature);
    KwrPutByte(KwrFormatByte);
    KwrPutByte(KwrFormatByte);
    // The count has a single byte, which limits a recording to 255 channels.
    KwrPutByte(static_cast<int>(channels.size()));
    KwrPutByte(oneWindow ? KwrOneWindowLayout : 0);
    int channel = 0;
    for (const WaveDataRecord* curve : channels)
        PutChannel(*curve, channel++);
    KwrFlushMark();
}

void KwrFlushCycle()
{
    KwrStopped = KwrStopped || KwrFlush(KwrHandle) != 0;
}

void KwrEndFile()
{
    // The End tag has to be written before CloseFile, which blocks further writing.
    if (KwrHoldsSample) {
        PutTag(KwrTag::End);
        CloseFile();
        return;
    }
    // Closing comes before removal, since an open file may refuse to be deleted.
    CloseFile();
    std::error_code error;
    std::filesystem::remove(MtTmpRecFile(), error);
}

// Samples name no channel, so the caller has to write them in channel order, one for each channel
// per cycle.
void KwrPutSample(std::int32_t level)
{
    // The complement fits the sizes of two's complement: -128 gives 127 and takes 1 byte, -129
    // gives 128 and takes 2. It also holds for the lowest level, whose negation would overflow.
    const std::int32_t magnitude = level < 0 ? ~level : level;
    const int size = magnitude <= 0x7F ? 1 : magnitude <= 0x7FFF ? 2 : magnitude <= 0x7FFFFF ? 3 : 4;
    KwrPutByte(static_cast<int>(KwrTag::Sample1) + size - 1);
    KwrPutInt(level, size);
    // Set only if the write succeeded, and never cleared before the next file.
    KwrHoldsSample = KwrHoldsSample || !KwrStopped;
}

void KwrPutGap(int count)
{
    PutTag(KwrTag::Gap);
    KwrPutInt(count, 4);
    KwrHoldsSample = KwrHoldsSample || !KwrStopped;
}

void KwrPutLvlShift(std::int32_t shift, int channel)
{
    // The new offset has to follow as the very next record, as the parser treats the two as one
    // change. The same goes for a unit value and its divisor.
    PutTag(KwrTag::LevelShift, channel);
    KwrPutInt(shift, 4);
}

void KwrPutLvlDiv(std::int32_t divisor, int channel)
{
    PutTag(KwrTag::LevelDivisor, channel);
    KwrPutInt(divisor, 4);
}

void KwrPutYUnitVal(const WaveDataRecord& curve, int channel)
{
    PutTag(KwrTag::YUnitValue, channel);
    // The exponent must suit the unit: 0.001 is kept with -3, but with 0 it would be rounded to 0,
    // which the parser ignores.
    KwrPutReal(curve.LevelUnit, curve.YExponent);
}

void KwrPutYDigits(const WaveDataRecord& curve, int channel)
{
    PutTag(KwrTag::YDigits, channel);
    KwrPutInt(curve.YDigits, 2);
}

void KwrPutYOffset(const WaveDataRecord& curve, int channel)
{
    PutTag(KwrTag::YOffset, channel);
    KwrPutReal(curve.YOffset, curve.YExponent);
}
