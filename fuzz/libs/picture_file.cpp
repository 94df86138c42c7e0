// The probe of picture files, and the PCX reader.
#include "kw47/img.h"
#include "platform/device_context.h"
#include "tests/basics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path file = folder / "picture";
    WriteFile(file, platform::asText({data, size}));

    ImgFileInfo info;
    // The probe runs on every input, and its answer does not decide whether the PCX reader
    // follows.
    ImgGetFileInfo(file, info);

    int width = 0;
    int height = 0;
    if (ImgPcxToMem(file, width, height) == PcxResult::Ok) {
        // The drawing surface takes the size that the reader reported. ImgMemToDc is given no
        // picture, as it draws the one that ImgPcxToMem has loaded.
        platform::DeviceContext picture(width, height);
        std::int32_t progress = 0;
        ImgMemToDc(picture, 0, progress);
    }
    return 0;
}
