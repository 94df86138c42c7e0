// What the process holds, for finding what a repeated operation fails to give back.
#pragma once

#include "kw47/elements.h"

#include <QThreadPool>

#include <filesystem>
#include <iterator>

/// Qt paints large areas on pooled threads of its own, which it starts as it sees fit and ends only after half a minute
/// idle; each holds an event descriptor and some heap. Ending them first leaves what the program holds.
inline void EndQtPooledThreads()
{
    QThreadPool::globalInstance()->waitForDone();
}

inline int OpenDescriptors()
{
    EndQtPooledThreads();
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

inline int ElemBlocksInUse()
{
    // Freed handles are given out again, so those in use are the low ones.
    constexpr ElemBlock HandlesSearched = 100'000;
    int count = 0;
    for (ElemBlock block = 1; block < HandlesSearched; ++block)
        count += LockedElems<std::uint8_t>(block).empty() ? 0 : 1;
    return count;
}
