/*
 * Feeds any bytes to the PNG reader, with blocks for the pixels and two palettes.
 */
#include "kw47/img.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScopedBlock pixels;
    ScopedBlock palette1;
    ScopedBlock palette2;
    double date = 0;
    ImgPngToKw({data, size}, pixels.handle(), palette1.handle(), palette2.handle(), date);
    return 0;
}
