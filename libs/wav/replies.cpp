/*
 * Turns replies into the blocks of a curve, one block for each text reply or all curves from a
 * binary one. The second and third blocks are emptied first, then the replies are parsed in order
 * up to the first that fails. At the end the first two blocks are brought to one length.
 */
#include "libs/wav/replies.h"

#include "libs/wav/levels.h"
#include "platform/shield.h"

#include <algorithm>

namespace {

bool hasBinaryHeader(WaveProtocol protocol)
{
    return protocol == WaveProtocol::Binary || protocol == WaveProtocol::BinaryWithScales ||
           protocol == WaveProtocol::BinaryLong;
}

bool extend(CurveBlock& block, int count)
{
    if (block.Count >= count)
        return true;
    if (GenElemsAlloc(block.LevelBlock, count, sizeof(std::int32_t), true) != 0)
        return false;
    const LockedElems<std::int32_t> levels(block.LevelBlock, count);
    // `Count` is still the old length here, so only the new tail is filled: from 480 to 500, the
    // last 20 levels.
    std::ranges::fill(levels.subspan(block.Count), LvlNoValue);
    block.Count = count;
    return true;
}

}  // namespace

ExtractResult WvExtractRegData(WaveDataRecord& curve, std::span<const ByteView> replies, WaveProtocol protocol)
{
    auto& blocks = curve.Blocks;
    if (replies.empty() || replies.size() > blocks.size())
        return ExtractResult::BadFormat;
    wav::WvCurveBlockFree(blocks[1]);
    wav::WvCurveBlockFree(blocks[2]);

    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (replies[i].empty())
            return ExtractResult::NoData;
        const ExtractResult result = platform::shielded(ExtractResult::NoData, [&] {
            return hasBinaryHeader(protocol) ? wav::WvRegParse2(replies[i], curve, protocol)
                                             : wav::WvRegParse(replies[i], curve, blocks[i]);
        });
        if (result != ExtractResult::Ok)
            return result;
    }
    // Only the shorter block grows, as `extend` leaves a longer one alone.
    const bool paired =
        blocks[1].Count == 0 || (extend(blocks[0], blocks[1].Count) && extend(blocks[1], blocks[0].Count));
    return paired ? ExtractResult::Ok : ExtractResult::NoData;
}
