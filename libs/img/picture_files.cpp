// Tells picture files apart, and reads and writes those in PCX format.
#include "kw47/img.h"
#include "libs/img/pcx_layout.h"
#include "platform/safe_file.h"
#include "platform/shield.h"

#include <fstream>

namespace img {
namespace {

// Behind the 14 bytes of the file header and the 4 of the info header's own size.
constexpr int BitmapSizeOffset = 18;

/// From `ImgPcxToMem` until `ImgMemToDc`.
PcxImage LoadedImage;

PcxResult PcxReadFile(PcxImage& image, const std::filesystem::path& path)
{
    PCX_Construct(image);
    // Room for a palette and a description after the code.
    constexpr std::int64_t LargestFile = PcxLargestCoded + (1 << 20);
    // A file that yields no bytes counts as `NotPcx`; there is no separate result for one that
    // cannot be read.
    const std::optional<ByteArray> bytes = platform::readFile(path, LargestFile);
    return bytes ? PCX_Decode(image, *bytes) : PcxResult::NotPcx;
}

bool PcxWriteFile(const PcxImage& image, const std::filesystem::path& path)
{
    ByteArray bytes;
    // The file is touched only after the encoding has succeeded, so a failed encoding leaves an
    // existing file alone.
    return PCX_Encode(image, bytes) && platform::replaceFile(path, bytes);
}

// The header must not be empty, because its first byte is read without a check.
ProbeResult probeHeader(ByteView header, ImgFileInfo& info)
{
    // A matching first byte is not enough, the header must decode too. If it does not, the test
    // for a bitmap below fails as well, and the result is `Unknown`.
    if (PcxImage image; header.front() == PcxManufacturer && PCX_DecodeHeader(image, header)) {
        info = {PictureKind::Pcx, image.Width, image.Height};
        return ProbeResult::Known;
    }

    platform::ByteReader in(header);
    if (in.takeText(2) != "BM")
        return ProbeResult::Unknown;
    in.seek(BitmapSizeOffset);
    // Braces evaluate from left to right, so the width is read before the height, as they lie in
    // the file.
    info = {PictureKind::Bmp, in.i32(), in.i32()};
    return ProbeResult::Known;
}

}  // namespace
}  // namespace img

ProbeResult ImgGetFileInfo(const std::filesystem::path& path, ImgFileInfo& info)
{
    return platform::shielded(ProbeResult::CannotOpen, [&] {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return ProbeResult::CannotOpen;
        std::array<char, PcxHeaderSize> header{};
        // This holds for bitmaps too: a file with fewer bytes than a PCX header is `TooShort`,
        // whatever it begins with.
        if (!file.read(header.data(), header.size()))
            return ProbeResult::TooShort;
        return img::probeHeader(platform::asBytes({header.data(), header.size()}), info);
    });
}

PcxResult ImgDcToPcx(const std::filesystem::path& path, const platform::DeviceContext& context, int width, int height,
                     int step, std::int32_t& progress)
{
    return platform::shielded(PcxResult::NoMemory, [&] {
        PcxImage image;
        if (!PCX_InitHeader(image, width, height))
            return PcxResult::NoMemory;
        PCX_PicToMem(image, context, step, progress);
        return img::PcxWriteFile(image, path) ? PcxResult::Ok : PcxResult::NotWritten;
    });
}

PcxResult ImgPcxToMem(const std::filesystem::path& path, int& width, int& height)
{
    const PcxResult result =
        platform::shielded(PcxResult::NoMemory, [&] { return img::PcxReadFile(img::LoadedImage, path); });
    // Set after a failure too, so the caller has to look at the result before using them.
    width = img::LoadedImage.Width;
    height = img::LoadedImage.Height;
    return result;
}

void ImgMemToDc(platform::DeviceContext& context, int step, std::int32_t& progress)
{
    PCX_MemToPic(img::LoadedImage, context, step, progress);
    PCX_Destruct(img::LoadedImage);
}
