/*
 * Writes a curve as an item whose pointers are settled as the blocks behind them get written.
 * writeItem and writeAxis put the fixed fields and return the places of the pointers they leave
 * open. Calling at() with such a place makes the pointer lead to what is written next, so a place
 * must be taken before its block is begun. In both kinds of curve the samples follow their axis,
 * and the rest of the titles, the description and the producer come last.
 */
#include "libs/cur/write_curves.h"

#include "kw47/wav.h"
#include "libs/cur/units.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cur {
namespace {

/// The places of the pointers that a curve item leaves open.
struct ItemPointers {
    Offset Description = 0;
    Offset Producer = 0;
    Offset Next = 0;
    // The x axis first, then the y axes.
    std::vector<Offset> Axes;
};

// The pointers that an axis leaves open: to its samples, and to the part of its title that the
// name field cannot hold.
struct AxisPointers {
    Offset Samples = 0;
    Offset Tail = 0;
};

// A spectrum gives just the first two and keeps the defaults of the others.
struct ItemFields {
    std::uint32_t Kind;
    int AxisCount;
    int SourceClass = 0;
    bool Current = false;
};

std::uint32_t kindFor(const std::array<std::uint32_t, 3>& kinds, int blockCount)
{
    // No block counts as one, so 0 and 1 both take the first kind. There are three kinds, so
    // blockCount must not exceed 3.
    return kinds[std::max(blockCount, 1) - 1];
}

ItemPointers writeItem(BlockWriter& out, const WaveDataRecord& curve, const ItemFields& fields, int spectrumKey)
{
    // From the start of the pointer written with it to the axis count: 4 for that pointer, 4 + 2 +
    // 2 for the fields after it and 4 for Next make 16. It must change along with these fields.
    constexpr int AxisListDistance = 16;
    ItemPointers pointers;
    out.u32(fields.Kind);
    pointers.Description = out.pointer();
    putPaddedText(out, GenDate_HHMMSS(curve.Time), 6);
    putPaddedText(out, GenDate_YYYYMMDD(curve.Time), 8);
    out.u32(0);
    pointers.Producer = out.pointer();
    // The class goes into the upper byte: if the mask leaves 1, the field holds 256.
    out.u16(1).u16((fields.SourceClass & SourceClassBits) << 8).f64(1);
    out.u32(out.position() + AxisListDistance);
    out.u32(0).u16(fields.Current).u16(spectrumKey);
    pointers.Next = out.pointer();
    out.u16(fields.AxisCount);
    for (int axis = 0; axis < fields.AxisCount; ++axis)
        pointers.Axes.push_back(out.pointer());
    return pointers;
}

struct AxisFields {
    // Samples on the x axis, possible levels on the y axis.
    Offset Count;
    std::string_view Unit;
    double Step;
    double Origin;
    double Factor;
    int Exponent;
    int Divisions;
    int Ladder;
};

AxisFields xAxisOf(const WaveDataRecord& curve)
{
    return {curve.Blocks[0].Count, curve.XUnit,      curve.SampleInterval,           curve.XOrigin, 1,
            curve.XExponent,       curve.XDivisions, static_cast<int>(curve.XLadder)};
}

AxisFields yAxisOf(const WaveDataRecord& curve)
{
    // Both ends of the span are levels: a span of 255 has 256 of them.
    return {Offset{curve.LevelSpan} + 1,
            curve.YUnit,
            curve.LevelUnit,
            curve.YOffset,
            curve.LevelUnit,
            curve.YExponent,
            curve.YDivisions,
            static_cast<int>(curve.YLadder)};
}

AxisPointers writeAxis(BlockWriter& out, const AxisFields& axis, std::string_view title, Offset view)
{
    AxisPointers pointers;
    out.u32(axis.Count);
    pointers.Samples = out.pointer();
    // Holds the first NameWidth characters at most; writeTail later puts the others behind the
    // Tail pointer.
    putPaddedText(out, title, NameWidth);
    out.u16(unitCode(axis.Unit)).u16(0).f64(axis.Step).f64(axis.Origin).f64(axis.Factor).u32(view);
    pointers.Tail = out.pointer();
    out.u16(axis.Exponent).u16(axis.Divisions).u16(axis.Ladder);
    return pointers;
}

AxisPointers writeWaveAxis(BlockWriter& out, const AxisFields& axis, std::string_view title, Edges edges, int role)
{
    const AxisPointers pointers = writeAxis(out, axis, title, 0);
    // These fields continue the block that writeAxis has begun, so nothing may be written in
    // between. A spectrum axis does without them and has a view instead.
    out.f64(edges.Low).f64(edges.High).u16(role);
    return pointers;
}

void writeSamples(BlockWriter& out, ElemBlock block, int count)
{
    const LockedElems<const std::int32_t> samples(block);
    // The count comes from the curve's record and the size from the block itself, so they are
    // compared before memory is read. A count that is not negative also converts to a size without
    // wrapping.
    require(count >= 0 && count <= std::ssize(samples), CurStatus::BadFormat);
    out.u16(SampleFormat).u16(sizeof(std::int32_t));
    out.appendDirectly({reinterpret_cast<const std::uint8_t*>(samples.data()), count * sizeof(std::int32_t)});
}

void writeIndexes(BlockWriter& out, Offset place, const CurveBlock& block)
{
    // Without indexes the pointer stays open and no sample block is written.
    if (block.XIndexBlock != 0)
        writeSamples(out.at(place), block.XIndexBlock, block.Count);
}

/// The stream has one count for all blocks, that of the first; a shorter block is filled up.
void writeLevels(BlockWriter& out, const WaveDataRecord& curve, int blockIndex)
{
    const CurveBlock& block = curve.Blocks[blockIndex];
    require(block.LevelBlock != 0, CurStatus::BadFormat);
    // With 1000 samples in the first block, a block of 800 gets 200 fillers, and one of 1200 is
    // cut to 1000. The fillers must follow at once, as they continue the same run of samples.
    writeSamples(out, block.LevelBlock, std::min(block.Count, curve.Blocks[0].Count));
    for (int sample = block.Count; sample < curve.Blocks[0].Count; ++sample)
        out.u32(LvlNoValue);
}

void writeDescription(BlockWriter& out, const WindowRecord& window)
{
    std::string text;
    // Each line ends with a line break, the last one too. Without lines an empty text is written.
    for (int line = 0; line < std::min(window.DescrCount, MaxDescrLines); ++line)
        text += window.Descr[line] + '\n';
    putCountedText(out, text);
}

void writeProducerChain(BlockWriter& out, const WaveDataRecord& curve)
{
    // Four blocks in a chain, each holding the pointer to the next; the name hangs on the fourth.
    // The fields around each pointer have to be complete before at() begins the next block.
    out.zeros(10);
    const Offset second = out.pointer();
    out.u32(0);

    const Offset third = out.at(second).pointer();
    out.u32(0);

    putPaddedText(out.at(third).u16(1), Producer, ProducerWidth);
    const Offset fourth = out.pointer();

    out.at(fourth).u16(std::ssize(curve.Name) + 8);
    const Offset name = out.pointer();
    putCountedText(out.at(name), curve.Name);
    // Follows the name directly and has no pointer of its own, so it must be written right after
    // it.
    out.u16(curve.SourceCode);
}

void writeTexts(BlockWriter& out, const ItemPointers& item, const WaveDataRecord& curve, const WindowRecord& window)
{
    writeDescription(out.at(item.Description), window);
    writeProducerChain(out.at(item.Producer), curve);
}

}  // namespace

void writeTail(BlockWriter& out, Offset place, std::string_view name)
{
    // A name of exactly NameWidth characters fits, and the pointer at `place` is then left alone.
    if (name.size() > NameWidth)
        putCountedText(out.at(place), name.substr(NameWidth));
}

Offset writeWaveCurve(BlockWriter& out, Offset place, const WaveDataRecord& curve, const CurveContext& context,
                      bool current)
{
    const int blockCount = WvCurves(curve);
    // One axis for x and one for each block, so a curve without blocks still has its x axis.
    const ItemFields fields{kindFor(WaveKinds, blockCount), blockCount + 1, curve.SourceClass, current};
    const ItemPointers item = writeItem(out.at(place), curve, fields, context.SpectrumKey);

    const AxisPointers x = writeWaveAxis(out.at(item.Axes[0]), xAxisOf(curve), context.XTitle, xEdgesOf(curve), RoleX);
    writeIndexes(out, x.Samples, curve.Blocks[0]);

    std::vector<Offset> yTails;
    for (int block = 0; block < blockCount; ++block) {
        // The y axes of a curve have the same fields and differ in their role and their samples.
        const AxisPointers y = writeWaveAxis(out.at(item.Axes[block + 1]), yAxisOf(curve), context.YTitle,
                                             yEdgesOf(curve), LevelRoles[block]);
        writeLevels(out.at(y.Samples), curve, block);
        yTails.push_back(y.Tail);
    }

    writeTail(out, x.Tail, context.XTitle);
    for (const Offset tail : yTails)
        writeTail(out, tail, context.YTitle);
    writeTexts(out, item, curve, context.Window);
    // Still open here. It is settled if the caller passes it as the place of another curve; for
    // the last curve it stays open and ends the chain.
    return item.Next;
}

void writeSpectrumCurve(BlockWriter& out, Offset place, const WaveDataRecord& curve, const CurveContext& context,
                        ViewOffsets views)
{
    const int blockCount = WvCurves(curve);
    // Two axes for any number of blocks, since the blocks of a spectrum share one y axis.
    const ItemPointers item =
        writeItem(out.at(place), curve, {kindFor(SpectrumKinds, blockCount), 2}, context.SpectrumKey);

    const AxisPointers x = writeAxis(out.at(item.Axes[0]), xAxisOf(curve), context.XTitle, views.X);
    writeIndexes(out, x.Samples, curve.Blocks[0]);

    const AxisPointers y = writeAxis(out.at(item.Axes[1]), yAxisOf(curve), context.YTitle, views.Y);
    if (blockCount > 0)
        out.at(y.Samples);
    // The one pointer to the samples was settled before the loop, so it leads to the last block,
    // and the others follow it without a gap. Three blocks are written in the order 2, 1, 0, each
    // with its own format fields.
    for (int block = blockCount - 1; block >= 0; --block)
        writeLevels(out, curve, block);

    writeTail(out, x.Tail, context.XTitle);
    writeTail(out, y.Tail, context.YTitle);
    writeTexts(out, item, curve, context.Window);
}

}  // namespace cur
