// What the process holds, for finding what a repeated operation fails to give back.
#pragma once

#include "kw47/elements.h"

#include <QThreadPool>

#include <filesystem>
#include <iterator>

inline int OpenDescriptors()
{
    // Qt does some of its work on pooled threads, each with an event descriptor of its own, and keeps them idle for a
    // while. How many there are depends on the load of the machine.
    QThreadPool::globalInstance()->waitForDone();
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
