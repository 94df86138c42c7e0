// Any plot either fails, or gives a metafile that plays.
#include "kw47/img.h"
#include "platform/device_context.h"
#include "platform/metafile.h"
#include "tests/basics.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScopedBlock text;
    GenElemsAssign(text.handle(), {data, size});
    ScreenWindowRecord record;
    record.FileData = text.handle();
    record.FileDataLen = static_cast<int>(size);
    // The length of the input also switches whole labels: 8 bytes turn them off, 9 turn them on.
    if (ImgHPGLtoMeta(record, {.ExtraHeight = 50, .WholeLabels = size % 4 != 0, .Margin = 5}, 0) != PlotResult::Ok)
        return 0;

    // The metafile is read and its file removed before it is played, so an abort leaves no file
    // and long runs do not fill the disk.
    const std::string metafile = FileContents(record.MetafilePath);
    std::filesystem::remove(record.MetafilePath);
    platform::DeviceContext picture(64, 48);
    if (!platform::playMetafile(platform::asBytes(metafile), picture))
        std::abort();
    return 0;
}
