#include "kw47/gen.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::size_t SizeOf(const ScopedBlock& block)
{
    return LockedElems<std::uint8_t>(block.handle()).size();
}

TEST(Elements, SizesArePowersOfTwo)
{
    ScopedBlock block;
    for (const auto& [count, size] :
         {std::pair{0, 4U}, {-5, 4U}, {3, 16U}, {4, 16U}, {1 << 28, 1U << 30}, {1025, 8192U}}) {
        ASSERT_EQ(GenElemsAlloc(block.handle(), count, 4, false), 0);
        EXPECT_EQ(SizeOf(block), size) << count;
    }
    // The second product wraps to 4 in 32 bits.
    for (const auto& [count, elementSize] : {std::pair{(1 << 28) + 1, 4}, {(1 << 30) + 1, 4}, {1, 0}, {1, -4}}) {
        EXPECT_EQ(GenElemsAlloc(block.handle(), count, elementSize, false), -1) << count;
        EXPECT_EQ(SizeOf(block), 8192U);
    }
}

TEST(Elements, ContentsStayWhenAskedForOrWhenTheSizeDoes)
{
    ScopedBlock block;
    GenElemsAllocDbl(block.handle(), 3, false);
    GenElemsDblSet(block.handle(), 2, 1.5);
    GenElemsAllocDbl(block.handle(), 4, false);
    GenElemsAllocDbl(block.handle(), 100000, true);
    EXPECT_EQ(GenElemsDblGet(block.handle(), 2), 1.5);
    GenElemsAllocDbl(block.handle(), 4, false);
    EXPECT_EQ(GenElemsDblGet(block.handle(), 2), 0);

    // Blocks of many megabytes take their memory otherwise; growing and shrinking them keeps what they hold as well.
    constexpr int Large = 3 << 20;
    GenElemsAllocDbl(block.handle(), Large, false);
    for (const int index : {0, 1 << 18, Large - 1})
        GenElemsDblSet(block.handle(), index, index + 0.5);
    for (const int count : {4 * Large, Large, Large / 4}) {
        GenElemsAllocDbl(block.handle(), count, true);
        for (const int index : {0, 1 << 18, Large - 1})
            EXPECT_EQ(GenElemsDblGet(block.handle(), index), index < count ? index + 0.5 : 0) << count << " " << index;
    }
}

TEST(Elements, ALockedBlockDoesNotMove)
{
    ScopedBlock block;
    GenElemsAlloc(block.handle(), 4, 1, false);
    GenElemsLock(block.handle());
    GenElemsLock(block.handle());
    EXPECT_TRUE(GenElemsUnlock(block.handle()));
    EXPECT_EQ(GenElemsAlloc(block.handle(), 4000, 1, true), -1);
    EXPECT_FALSE(GenElemsUnlock(block.handle()));
    EXPECT_EQ(GenElemsAlloc(block.handle(), 4000, 1, true), 0);
}

TEST(Elements, FreedHandlesAreUsedAgainWithoutDisturbingOthers)
{
    std::array<ScopedBlock, 6> blocks;
    const auto fill = [&](int i) {
        GenElemsAlloc(blocks[i].handle(), 1, 4, false);
        GenElemsLongSet(blocks[i].handle(), 0, 100 + i);
    };
    for (const int i : {0, 1, 2})
        fill(i);
    const ElemBlock stale = blocks[1].handle();
    GenElemsFree(blocks[0].handle());
    GenElemsFree(blocks[1].handle());
    EXPECT_EQ(blocks[1].handle(), 0U);
    EXPECT_TRUE(GenElemsLock(stale).empty());
    for (const int i : {3, 4, 5})
        fill(i);
    EXPECT_EQ(blocks[3].handle(), stale);
    for (const int i : {2, 3, 4, 5})
        EXPECT_EQ(GenElemsLongGet(blocks[i].handle(), 0), 100 + i);
}

TEST(Elements, NothingReachesBeyondABlock)
{
    ScopedBlock small;
    ScopedBlock large;
    GenElemsAlloc(small.handle(), 2, 4, false);
    GenElemsAlloc(large.handle(), 4, 4, false);
    for (const int index : {-1, 2, 1 << 30}) {
        GenElemsLongSet(small.handle(), index, 7);
        EXPECT_EQ(GenElemsLongGet(small.handle(), index), 0) << index;
    }
    GenElemsLongSet(large.handle(), 1, 9);
    EXPECT_EQ(GenElemsCopy(large.handle(), small.handle(), 3, 4), -1);
    EXPECT_EQ(GenElemsCopy(small.handle(), large.handle(), 3, 4), -1);
    EXPECT_EQ(GenElemsCopy(large.handle(), small.handle(), 2, 4), 0);
    EXPECT_EQ(GenElemsLongGet(small.handle(), 1), 9);

    const ByteArray bytes{1, 2, 3};
    ByteArray back(3);
    EXPECT_EQ(GenVbStrToGlobal(small.handle(), 5, bytes), 0);
    EXPECT_EQ(GenGlobalToVbStr(small.handle(), 5, back), 0);
    EXPECT_EQ(back, bytes);
    for (const int offset : {6, -1, 0x7FFFFFFF}) {
        EXPECT_EQ(GenVbStrToGlobal(small.handle(), offset, bytes), 1);
        EXPECT_EQ(GenGlobalToVbStr(small.handle(), offset, back), 1);
    }
}

TEST(Elements, LoadsTheStartOfAFile)
{
    const ScratchFolder folder;
    WriteFile(folder / "file", "abcdef");
    ScopedBlock block;
    EXPECT_EQ(GenLdFile(block.handle(), folder / "file", 4), LoadStatus::BadBlock);
    GenElemsAlloc(block.handle(), 4, 1, false);
    EXPECT_EQ(GenLdFile(block.handle(), folder / "file", 100), LoadStatus::Ok);
    EXPECT_EQ(platform::asText(LockedElems<std::uint8_t>(block.handle())), "abcd");
    EXPECT_EQ(GenLdFile(block.handle(), folder / "missing", 4), LoadStatus::NotOpened);
    GenElemsAlloc(block.handle(), 8, 1, false);
    EXPECT_EQ(GenLdFile(block.handle(), folder / "file", 7), LoadStatus::ShortRead);
}

TEST(Strings, PassBetweenBothFormsAndCTexts)
{
    ProgramString target = "old";
    EXPECT_EQ(CtoBstr("\x80 \xB5V", &target, true), ProgramString(u"€ µV"));
    const char* text = BtoCstr(target, {});
    EXPECT_STREQ(text, "\x80 \xB5V");
    CstrFree(text);

    EXPECT_EQ(CtoBstr(nullptr, nullptr, false), ProgramString(""));
    EXPECT_EQ(CtoBstrLen("a\0bc", nullptr, 3, false), ProgramString(std::string("a\0b", 3)));
    std::array<char, 3> buffer{};
    EXPECT_STREQ(BtoCstr("abcdef", buffer), "ab");
}

}  // namespace
