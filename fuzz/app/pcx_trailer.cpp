#include "app/screens/pcx_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadPcxTrailer({data, size});
    return 0;
}
