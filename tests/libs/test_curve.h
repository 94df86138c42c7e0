// Curves for the tests and benchmarks that call the libraries directly.
#pragma once

#include "kw47/wav.h"
#include "platform/bytes.h"

#include <cstdint>
#include <vector>

using LevelList = std::vector<std::int32_t>;

/// Frees its blocks. A point is 1 wide and a level 1 high, unless the test says otherwise.
struct TestCurve : WaveDataRecord {
    explicit TestCurve(const std::vector<LevelList>& blocks = {}, const LevelList& points = {})
    {
        LevelUnit = SampleInterval = 1;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            Blocks[i].Count = static_cast<int>(blocks[i].size());
            Blocks[i].LevelBlock = blockOf(blocks[i]);
            SampleCount = std::max(SampleCount, Blocks[i].Count);
        }
        if (!points.empty()) {
            Blocks[0].XIndexBlock = blockOf(points);
            SampleCount = points.back() + 1;
        }
    }
    ~TestCurve() { WvSmpsFree(*this); }
    TestCurve(const TestCurve&) = delete;
    TestCurve& operator=(const TestCurve&) = delete;

    LevelList levels(int block) const
    {
        const LockedElems<const std::int32_t> locked(Blocks[block].LevelBlock, Blocks[block].Count);
        return {locked.begin(), locked.end()};
    }

    /// Of exactly their size, so that a sanitizer sees every read beyond them.
    template <typename T>
    static ElemBlock blockOf(const std::vector<T>& values)
    {
        ElemBlock block = 0;
        GenElemsAssign(block, {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)});
        return block;
    }
};
