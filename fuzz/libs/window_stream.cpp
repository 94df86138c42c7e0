// Every record of every section of a window stream.
#include "kw47/kws.h"
#include "platform/device_context.h"
#include "tests/basics.h"

namespace {

// Tries each reader on the current section, whatever its kind, and goes on when one fails. A
// reader thus also meets data that was written for another. The screen record gathers the blocks,
// which are freed together before the picture is loaded.
void ReadSection(KwFile& file)
{
    ScreenWindowRecord screen;
    WindowPlacement placement;
    ByteArray setup;
    std::string text;
    KwsRdWinPos(file, placement);
    KwsRdPalettes(file, screen);
    KwsRdDateTime(file, screen.Date);
    KwsRdDescription(file, text);
    KwsRdHgl(file, screen.FileData, screen.FileDataLen);
    KwsRdKw(file, screen.Frames[0], 0);
    KwsRdEps1(file, screen.FileData, 1);
    KwsRdSetup(file, setup, text);
    for (ElemBlock block : {screen.FileData, screen.Frames[0].ImageBlock, screen.PaletteBlock1, screen.PaletteBlock2})
        GenElemsFree(block);

    int width = 0;
    // The height read here is passed on to the PCX loader along with a width of zero; the drawing
    // surface then takes both as the loader leaves them.
    int height = KwsRdImgHeight(file);
    if (KwsLoadPcxToMem(file, width, height) == KwsStatus::Success) {
        platform::DeviceContext picture(width, height);
        std::int32_t progress = 0;
        // Draws the picture that KwsLoadPcxToMem loaded, so it has to follow that call's success.
        KwsLoadhDCFromMem(file, picture, 0, progress);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path path = folder / "input.kws";
    WriteFile(path, platform::asText({data, size}));
    KwFile file;
    KwsFileOpen(file, path);
    // The loop ends at the first section that cannot be reached, and in any case before
    // KwsLastSection, so it stops even for a file whose seeks keep succeeding.
    for (int index = 0; index < KwsLastSection && KwsSectSeek(file, index) == KwsStatus::Success; ++index)
        ReadSection(file);
    KwsFileClose(file, path);
    return 0;
}
