/*
 * Loads stored samples of one, two or four bytes into blocks of 32-bit values, and makes the
 * special levels of an envelope agree. `readSamples` puts the raw bytes into the destination
 * itself, where `widen` stretches them, so no second buffer is needed. `unifyEnvelope` comes
 * afterwards and needs filled blocks of equal length.
 */
#include "libs/cur/read_samples.h"

#include "libs/envelope.h"

#include <algorithm>
#include <limits>

namespace cur {
namespace {

// Three 16-bit values are marks, not levels, and would pass for real ones if merely widened:
// -32768, -32767 and 32767. -32766 is a level again.
std::int32_t widenedLevel(std::int16_t level)
{
    using Limits = std::numeric_limits<std::int16_t>;
    switch (level) {
    case Limits::min():
        return LvlNoValue;
    case Limits::min() + 1:
        return LvlInvalid;
    case Limits::max():
        return LvlOverRange;
    default:
        return level;
    }
}

/// The narrow samples lie at the start of their own block. Going backwards, none is overwritten before it is read.
void widen(std::span<std::int32_t> samples, ByteView stored, std::size_t width)
{
    // At width 2, sample 3 moves from bytes 6 and 7 to bytes 12 to 15, clear of samples 0 to 2,
    // which end at byte 5. Single bytes have no marks.
    for (std::size_t i = samples.size(); i-- > 0;) {
        platform::ByteReader in(stored.subspan(i * width, width));
        samples[i] = width == 1 ? in.i8() : widenedLevel(in.i16());
    }
}

}  // namespace

Offset readSamples(Source& source, Offset start, Offset storedCount, SampleKind kind, ElemBlock& block)
{
    FieldReader in = source.follow(start);
    require(in.u16() == SampleFormat, CurStatus::BadFormat);
    const int width = in.u16();
    require(width == 1 || width == 4 || (width == 2 && kind == SampleKind::Levels), CurStatus::BadSampleWidth);
    // Checks the whole stored length before allocating, even if fewer samples will be kept.
    require(source.stream().holds(in.position(), storedCount * width), CurStatus::ReadError);

    const int count = static_cast<int>(std::min<Offset>(storedCount, MaxCurveSamples));
    require(GenElemsAlloc(block, count, sizeof(std::int32_t), false) == 0, CurStatus::NoMemoryForSamples);
    const LockedElems<std::int32_t> samples(block, count);
    const std::span stored(reinterpret_cast<std::uint8_t*>(samples.data()), samples.size() * width);
    source.stream().read(in.position(), stored);
    if (width != sizeof(std::int32_t))
        widen(samples, stored, width);
    // Uses the stored count, not the kept one, so that the next block is found behind samples that
    // were cut.
    return in.position() + storedCount * width;
}

void unifyEnvelope(WaveDataRecord& curve, int blockCount)
{
    const std::array blocks{LockedElems<std::int32_t>(curve.Blocks[0].LevelBlock),
                            LockedElems<std::int32_t>(curve.Blocks[1].LevelBlock),
                            LockedElems<std::int32_t>(curve.Blocks[2].LevelBlock)};
    std::array<std::int32_t, 3> levels{};
    for (int sample = 0; sample < curve.Blocks[0].Count; ++sample) {
        for (int block = 0; block < blockCount; ++block)
            levels[block] = blocks[block][sample];
        shareSpecialLevels(std::span(levels).first(blockCount));
        for (int block = 0; block < blockCount; ++block)
            blocks[block][sample] = levels[block];
    }
}

}  // namespace cur
