// kw47gen's element blocks: memory behind a handle, in which bulk data passes between the program and its libraries.
#pragma once

#include "kw47/export.h"
#include "platform/bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

/// 0 is no block. Whoever owns the variable frees the block.
using ElemBlock = std::uint32_t;

inline constexpr int LargestElemBlock = 1 << 30;

/// Makes room for `count` elements, at least one, rounded up to a power of two bytes. With `keep` the contents stay, as
/// far as they fit; without it they stay only when the size does. 0, or -1 when there is no such room or the block is
/// locked and would have to move.
KW47_EXPORT(gen, GenElemsAlloc, int(ElemBlock& block, int count, int elementSize, bool keep));
KW47_EXPORT(gen, GenElemsAllocDbl, int(ElemBlock& block, int count, bool keep));

/// Makes the block a copy of `bytes`, of exactly their size. 0 or -1.
KW47_EXPORT(gen, GenElemsAssign, int(ElemBlock& block, ByteView bytes));

/// Leaves 0 in the variable.
KW47_EXPORT(gen, GenElemsFree, void(ElemBlock& block));

/// All bytes of the block; none when there is no such block. Locks nest. `LockedElems` pairs the two calls.
KW47_EXPORT(gen, GenElemsLock, std::span<std::uint8_t>(ElemBlock block));

/// Whether the block is still locked.
KW47_EXPORT(gen, GenElemsUnlock, bool(ElemBlock block));

/// Copies from start to start. 0, or -1 when either block is missing or too small.
KW47_EXPORT(gen, GenElemsCopy, int(ElemBlock source, ElemBlock target, int count, int elementSize));

// Outside the block these read 0 and write nothing.
KW47_EXPORT(gen, GenElemsLongGet, std::int32_t(ElemBlock block, int index));
KW47_EXPORT(gen, GenElemsLongSet, void(ElemBlock block, int index, std::int32_t value));
KW47_EXPORT(gen, GenElemsDblGet, double(ElemBlock block, int index));
KW47_EXPORT(gen, GenElemsDblSet, void(ElemBlock block, int index, double value));

// 0, or 1 when the bytes do not lie within the block.
KW47_EXPORT(gen, GenVbStrToGlobal, int(ElemBlock block, int offset, ByteView bytes));
KW47_EXPORT(gen, GenGlobalToVbStr, int(ElemBlock block, int offset, std::span<std::uint8_t> bytes));

enum class LoadStatus { Ok = 0, BadBlock = 1, NotOpened = 2, ShortRead = 3 };

/// Reads the first `count` bytes of a file, or as many as the block holds.
KW47_EXPORT(gen, GenLdFile, LoadStatus(ElemBlock block, const std::filesystem::path& path, int count));

/// The elements of a block, locked for the life of this object. Empty when there is no block.
template <typename T>
class LockedElems : public std::span<T> {
public:
    /// As many as the block has room for, which is usually more than it was made for.
    explicit LockedElems(ElemBlock block) : LockedElems(block, LargestElemBlock) {}

    /// The first `count`, or as many of them as there are.
    LockedElems(ElemBlock block, int count) : std::span<T>(lock(block, count)), m_block(block) {}

    ~LockedElems() { GenElemsUnlock(m_block); }
    LockedElems(const LockedElems&) = delete;
    LockedElems& operator=(const LockedElems&) = delete;

    std::span<T> span() const { return *this; }

private:
    static std::span<T> lock(ElemBlock block, int count)
    {
        const std::span<std::uint8_t> bytes = GenElemsLock(block);
        return {reinterpret_cast<T*>(bytes.data()),
                std::min(bytes.size() / sizeof(T), static_cast<std::size_t>(std::max(count, 0)))};
    }

    ElemBlock m_block;
};

/// A block that is freed at the end of a scope.
class ScopedBlock {
public:
    explicit ScopedBlock(ElemBlock block = 0) : m_block(block) {}
    ~ScopedBlock() { GenElemsFree(m_block); }
    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;

    ElemBlock& handle() { return m_block; }
    ElemBlock handle() const { return m_block; }

private:
    ElemBlock m_block;
};
