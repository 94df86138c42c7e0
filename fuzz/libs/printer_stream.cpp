#include "kw47/img.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScopedBlock bands;
    ScopedBlock pixels;
    ImgEpsonExtract({data, size}, bands.handle());

    // Old documents hold the bands themselves, in records of any length.
    ScopedBlock stored;
    GenElemsAssign(stored.handle(), {data, size});
    ImgEpsBwToKw(stored.handle(), pixels.handle());
    ImgEpsBgwToKw(bands.handle(), stored.handle(), pixels.handle());
    return 0;
}
