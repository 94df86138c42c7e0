// The directory of a container, and the start of the stream that each entry claims to hold.
#include "kw47/cur.h"
#include "kw47/kwf.h"
#include "kw47/kws.h"
#include "tests/basics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path path = folder / "input.kwf";
    WriteFile(path, platform::asText({data, size}));
    KwFile file;
    if (KwfFileOpen(file, path) != KwfFileStatus::Success)
        return 0;
    for (int index = 0; KwfSectSeek(file, index) == KwfSectStatus::Success; ++index) {
        if (int count = 0; KwfSectType(file) == KwfSection::Curves && CurFileOpen(file, {}) == CurStatus::Success)
            CurCurveCount(file, count);
        else if (KwsFileOpen(file, {}) == KwsStatus::Success)
            KwsSectSeek(file, KwsLastSection);
    }
    KwfFileClose(file, path);
    return 0;
}
