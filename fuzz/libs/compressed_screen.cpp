/*
 * Feeds any bytes to the decompressor of screen pictures, ignoring its result.
 */
#include "kw47/img.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScopedBlock pixels;
    ImgCompToKw({data, size}, pixels.handle());
    return 0;
}
