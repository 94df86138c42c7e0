// Advice to the system on memory of many megabytes.
#pragma once

#include <cstddef>

namespace platform {

/// Asks for huge pages for the whole huge pages that lie within `bytes` bytes at `start`, where the system offers them
/// on request. A read of a long recording into fresh memory then takes one page fault for every 2 MB in place of one
/// for every 4 KB. The memory stays as it is, and nothing changes where huge pages are off.
void adviseHugePages(void* start, std::size_t bytes);

}  // namespace platform
