/*
 * Allocates, locks and frees the memory behind a curve's levels and point indexes. The caller sets
 * the counts and the wanted parts first; WvSmpsAllocAndLock then gives out spans to write through,
 * and WvSmpsUnlock takes them back.
 */
#include "kw47/wav.h"
#include "libs/wav/levels.h"

#include <algorithm>

namespace {

bool makeAndLock(ElemBlock& block, int count, std::span<std::int32_t>& place)
{
    if (GenElemsAlloc(block, count, sizeof(std::int32_t), false) != 0)
        return false;
    place = {reinterpret_cast<std::int32_t*>(GenElemsLock(block).data()), static_cast<std::size_t>(std::max(count, 0))};
    return true;
}

bool prepare(CurveBlock& block, BlockPlace& place)
{
    // An index block left from earlier use would make the new levels count as indexed.
    if (!place.WantIndexes)
        GenElemsFree(block.XIndexBlock);
    return makeAndLock(block.LevelBlock, block.Count, place.Levels) &&
           (!place.WantIndexes || makeAndLock(block.XIndexBlock, block.Count, place.Indexes));
}

void unlock(ElemBlock block, std::span<std::int32_t>& place)
{
    // A span with data marks a lock that is held; emptying it makes a second unlock do nothing.
    if (place.data())
        GenElemsUnlock(block);
    place = {};
}

}  // namespace

void wav::WvCurveBlockFree(CurveBlock& block)
{
    GenElemsFree(block.LevelBlock);
    GenElemsFree(block.XIndexBlock);
    block.Count = 0;
}

int WvSmpsAllocAndLock(WaveDataRecord& curve, CurvePlaces& places)
{
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Block 0 is prepared whatever its flag says.
        if (i > 0 && !places[i].WantLevels) {
            wav::WvCurveBlockFree(curve.Blocks[i]);
            break;
        }
        if (!prepare(curve.Blocks[i], places[i])) {
            // Locks go before the memory does, including that of levels whose indexes could not be
            // allocated.
            WvSmpsUnlock(curve, places);
            std::ranges::for_each(std::span(curve.Blocks).first(i + 1), wav::WvCurveBlockFree);
            return -1;
        }
    }
    return 0;
}

void WvSmpsUnlock(WaveDataRecord& curve, CurvePlaces& places)
{
    for (std::size_t i = 0; i < places.size(); ++i) {
        unlock(curve.Blocks[i].LevelBlock, places[i].Levels);
        unlock(curve.Blocks[i].XIndexBlock, places[i].Indexes);
    }
}

void WvSmpsFree(WaveDataRecord& curve)
{
    std::ranges::for_each(curve.Blocks, wav::WvCurveBlockFree);
}
