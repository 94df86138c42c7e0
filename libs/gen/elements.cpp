#include "kw47/elements.h"

#include "platform/large_memory.h"
#include "platform/raw_file.h"
#include "platform/shield.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int Failed = -1;

/// Blocks from this size on are given huge pages: a recording that is read into one then takes far fewer page faults.
/// Smaller ones would waste what a huge page holds beyond them.
constexpr std::size_t HugePagesFrom = 8 << 20;

void adviseForSize(std::uint8_t* data, std::size_t size)
{
    if (size >= HugePagesFrom)
        platform::adviseHugePages(data, size);
}

/// A handle is its entry's index. Freed entries are chained, and used again.
class HandleTable {
public:
    struct Entry {
        std::uint8_t* data = nullptr;
        std::size_t size = 0;
        int locks = 0;
        ElemBlock nextFree = 0;
    };

    Entry* find(ElemBlock block)
    {
        return block < m_entries.size() && m_entries[block].data ? &m_entries[block] : nullptr;
    }

    /// Filled with zeros; 0 for lack of memory.
    ElemBlock allocate(std::size_t size)
    {
        if (m_firstFree == 0 && !grow())
            return 0;
        auto* const data = static_cast<std::uint8_t*>(std::calloc(size, 1));
        if (!data)
            return 0;
        adviseForSize(data, size);
        const ElemBlock block = std::exchange(m_firstFree, m_entries[m_firstFree].nextFree);
        m_entries[block] = {data, size};
        return block;
    }

    /// With `realloc` a recording of many megabytes grows without being copied.
    static bool resize(Entry& entry, std::size_t size)
    {
        auto* const data = static_cast<std::uint8_t*>(std::realloc(entry.data, size));
        if (!data)
            return false;
        adviseForSize(data, size);
        if (size > entry.size)
            std::memset(data + entry.size, 0, size - entry.size);
        entry = {data, size};
        return true;
    }

    void release(ElemBlock block)
    {
        if (Entry* const entry = find(block)) {
            std::free(entry->data);
            *entry = {.nextFree = std::exchange(m_firstFree, block)};
        }
    }

private:
    bool grow()
    {
        return platform::shielded(false, [this] {
            m_entries.resize(std::max<std::size_t>(m_entries.size(), 1) + 1);
            m_firstFree = static_cast<ElemBlock>(m_entries.size() - 1);
            return true;
        });
    }

    std::vector<Entry> m_entries;
    ElemBlock m_firstFree = 0;
};

/// Never destroyed: the program's globals may free their blocks after this library's statics have gone.
HandleTable& handles()
{
    static auto* const table = new HandleTable;
    return *table;
}

std::span<std::uint8_t> bytesOf(ElemBlock block)
{
    const HandleTable::Entry* const entry = handles().find(block);
    return entry ? std::span(entry->data, entry->size) : std::span<std::uint8_t>();
}

/// Null unless there is such a block and the range lies within it.
std::uint8_t* rangeOf(ElemBlock block, std::int64_t offset, std::int64_t length)
{
    const std::span<std::uint8_t> bytes = bytesOf(block);
    const bool inside = !bytes.empty() && offset >= 0 && length >= 0 && offset + length <= std::ssize(bytes);
    return inside ? bytes.data() + offset : nullptr;
}

int makeSized(ElemBlock& block, std::size_t size, bool keep)
{
    if (HandleTable::Entry* const entry = handles().find(block)) {
        if (entry->size == size)
            return 0;
        if (entry->locks > 0)
            return Failed;
        if (keep)
            return HandleTable::resize(*entry, size) ? 0 : Failed;
        handles().release(block);
    }
    block = handles().allocate(size);
    return block != 0 ? 0 : Failed;
}

template <typename T>
T* elementOf(ElemBlock block, int index)
{
    constexpr std::int64_t Size = sizeof(T);
    return reinterpret_cast<T*>(rangeOf(block, index * Size, Size));
}

}  // namespace

int GenElemsAlloc(ElemBlock& block, int count, int elementSize, bool keep)
{
    const std::int64_t size = std::int64_t{std::max(count, 1)} * elementSize;
    if (size < 1 || size > LargestElemBlock)
        return Failed;
    return makeSized(block, std::bit_ceil(static_cast<std::size_t>(size)), keep);
}

int GenElemsAllocDbl(ElemBlock& block, int count, bool keep)
{
    return GenElemsAlloc(block, count, sizeof(double), keep);
}

int GenElemsAssign(ElemBlock& block, ByteView bytes)
{
    if (bytes.empty() || bytes.size() > LargestElemBlock || makeSized(block, bytes.size(), false) != 0)
        return Failed;
    std::ranges::copy(bytes, bytesOf(block).begin());
    return 0;
}

void GenElemsFree(ElemBlock& block)
{
    handles().release(std::exchange(block, 0));
}

std::span<std::uint8_t> GenElemsLock(ElemBlock block)
{
    if (HandleTable::Entry* const entry = handles().find(block))
        ++entry->locks;
    return bytesOf(block);
}

bool GenElemsUnlock(ElemBlock block)
{
    HandleTable::Entry* const entry = handles().find(block);
    if (!entry || entry->locks == 0)
        return false;
    return --entry->locks > 0;
}

int GenElemsCopy(ElemBlock source, ElemBlock target, int count, int elementSize)
{
    const std::int64_t length = std::int64_t{count} * elementSize;
    const std::uint8_t* const from = rangeOf(source, 0, length);
    std::uint8_t* const to = rangeOf(target, 0, length);
    if (!from || !to || count < 0 || count >= LargestElemBlock)
        return Failed;
    std::memmove(to, from, length);
    return 0;
}

std::int32_t GenElemsLongGet(ElemBlock block, int index)
{
    const auto* const element = elementOf<std::int32_t>(block, index);
    return element ? *element : 0;
}

void GenElemsLongSet(ElemBlock block, int index, std::int32_t value)
{
    if (auto* const element = elementOf<std::int32_t>(block, index))
        *element = value;
}

double GenElemsDblGet(ElemBlock block, int index)
{
    const auto* const element = elementOf<double>(block, index);
    return element ? *element : 0;
}

void GenElemsDblSet(ElemBlock block, int index, double value)
{
    if (auto* const element = elementOf<double>(block, index))
        *element = value;
}

int GenVbStrToGlobal(ElemBlock block, int offset, ByteView bytes)
{
    std::uint8_t* const range = rangeOf(block, offset, std::ssize(bytes));
    if (!range)
        return 1;
    std::ranges::copy(bytes, range);
    return 0;
}

int GenGlobalToVbStr(ElemBlock block, int offset, std::span<std::uint8_t> bytes)
{
    const std::uint8_t* const range = rangeOf(block, offset, std::ssize(bytes));
    if (!range)
        return 1;
    std::copy_n(range, bytes.size(), bytes.begin());
    return 0;
}

LoadStatus GenLdFile(ElemBlock block, const std::filesystem::path& path, int count)
{
    if (!handles().find(block))
        return LoadStatus::BadBlock;
    const int file = platform::openRawFile(path);
    if (file < 0)
        return LoadStatus::NotOpened;
    const LockedElems<std::uint8_t> bytes(block, count);
    const bool complete = platform::readRawFile(file, bytes) == bytes.size();
    platform::closeRawFile(file);
    return complete ? LoadStatus::Ok : LoadStatus::ShortRead;
}
