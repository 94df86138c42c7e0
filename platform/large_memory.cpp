#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void adviseHugePages(void* start, std::size_t bytes)
{
    // The size of a huge page on x86-64. Where it is another, the advice covers fewer of them or none, which is
    // harmless.
    constexpr std::uintptr_t HugePage = 2 << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (begin + bytes) & ~(HugePage - 1);
    // A refusal leaves ordinary pages, which serve as well.
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace platform
