// The records that hold a window's content.
#include "libs/kws/records.h"

#include <algorithm>
#include <utility>

using namespace kws;
using platform::ByteReader;
using platform::ByteWriter;

namespace {

// Copies the raw body without looking into it. Numbers start at 0, and a missing record gives
// Absent.
KwsStatus readIntoBlock(KwFile& file, Tag tag, int number, ElemBlock& block)
{
    return withRecords(file, [&](Records& records) { fillBlock(block, records.read(tag, number)); });
}

}  // namespace

KwsStatus KwsSvDescription(KwFile& file, std::string_view text)
{
    // Longer text is cut, not refused, at the limit that largestBody sets for reading. An existing
    // description can be replaced only by one of the same length; otherwise the write ends in
    // OtherLength.
    text = text.substr(0, KwsLongestDescription);
    return withRecords(file, [&](Records& records) { records.write(Tag::Description, platform::asBytes(text)); });
}

KwsStatus KwsRdDescription(KwFile& file, std::string& text)
{
    return withRecords(file, [&](Records& records) { text = platform::asText(records.read(Tag::Description)); });
}

KwsStatus KwsSvHgl(KwFile& file, ElemBlock plot, int length)
{
    return withRecords(file, [&](Records& records) {
        // A stream does not take a longer plot back, so none is written.
        require(length <= LargestPlot, KwsStatus::WriteError);
        const LockedElems<const std::uint8_t> bytes(plot, length);
        // The locked view has to cover exactly the length asked for, or nothing is written.
        require(std::ssize(bytes) == length, KwsStatus::WriteError);
        records.write(Tag::Plot, bytes);
    });
}

KwsStatus KwsRdHgl(KwFile& file, ElemBlock& plot, int& length)
{
    return withRecords(file, [&](Records& records) {
        const ByteArray body = records.read(Tag::Plot);
        fillBlock(plot, body);
        // Set last, so the length stays as it was if the record is absent or the block cannot be
        // filled.
        length = static_cast<int>(body.size());
    });
}

KwsStatus KwsSvKw(KwFile& file, const KwImage& image)
{
    return withRecords(file, [&](Records& records) {
        const int size = image.Width * image.Height;
        const LockedElems<const std::uint8_t> pixels(image.ImageBlock, size);
        require(size > 0 && std::ssize(pixels) == size, KwsStatus::WriteError);
        ByteWriter out;
        out.u16(image.Width).u16(image.Height).u8(static_cast<int>(image.Depth)).f64(image.Date).append(pixels);
        // Appends where the other savers overwrite: each call adds a frame, and KwsRdKw counts
        // them from 0. The body is 13 bytes of size, depth and date, then one byte for each pixel,
        // so 320 by 240 takes 76813 bytes.
        records.append(Tag::Frame, out.bytes());
    });
}

KwsStatus KwsRdKw(KwFile& file, KwImage& image, int frame)
{
    return withRecords(file, [&](Records& records) {
        const ByteArray body = records.read(Tag::Frame, frame);
        ByteReader in(body);
        KwImage read{in.i16(), in.i16(), static_cast<ImageDepth>(in.i8()), in.f64()};
        require(read.Width > 0 && read.Height > 0 && in.has(Offset{read.Width} * read.Height), KwsStatus::BadFormat);
        fillBlock(image.ImageBlock, in.takeRest());
        // The assignment below replaces the whole struct, so the caller's block, just filled, must
        // be carried over or its handle would be lost.
        read.ImageBlock = image.ImageBlock;
        image = read;
    });
}

// Passes are counted by tag: frame 3 is the fourth FirstPass record, whatever SecondPass records
// lie between.
KwsStatus KwsRdEps1(KwFile& file, ElemBlock& bands, int frame)
{
    return readIntoBlock(file, Tag::FirstPass, frame, bands);
}

KwsStatus KwsRdEps2(KwFile& file, ElemBlock& bands, int frame)
{
    return readIntoBlock(file, Tag::SecondPass, frame, bands);
}

KwsStatus KwsSvSetup(KwFile& file, ByteView setup, std::string_view userText)
{
    return withRecords(file, [&](Records& records) {
        // Setup data that is too long is refused, since a cut setup would be a different one,
        // while the user text is merely shortened.
        require(std::ssize(setup) <= KwsLargestSetup, KwsStatus::WriteError);
        userText = userText.substr(0, KwsLargestSetup);
        ByteWriter out;
        // Both parts follow their own 16-bit length: 100 bytes of setup and 20 of text make 2 +
        // 100 + 2 + 20 = 124. Only a record of the same total length can be overwritten.
        putCountedText(out.u16(std::ssize(setup)).append(setup), userText);
        records.write(Tag::Setup, out.bytes());
    });
}

KwsStatus KwsRdSetup(KwFile& file, ByteArray& setup, std::string& userText)
{
    return withRecords(file, [&](Records& records) {
        const ByteArray body = records.read(Tag::Setup);
        ByteReader in(body);
        const std::uint16_t length = in.u16();
        require(length <= KwsLargestSetup, KwsStatus::BadFormat);
        const ByteView bytes = in.take(length);
        const std::uint16_t textLength = in.u16();
        require(textLength <= KwsLargestSetup, KwsStatus::BadFormat);
        const std::string_view text = in.takeText(textLength);
        // One check covers all the reads above. It comes before the outputs are touched, so a
        // record that ends early changes neither of them.
        require(in.ok(), KwsStatus::BadFormat);
        // The view points into the local body and must be copied before that goes away.
        setup.assign(bytes.begin(), bytes.end());
        userText = text;
    });
}

KwsStatus KwsSavehDcToPcx(KwFile& file, const platform::DeviceContext& picture, int width, int height, int step,
                          std::int32_t& progress)
{
    return withRecords(file, [&](Records& records) {
        PcxImage image;
        require(PCX_InitHeader(image, width, height), KwsStatus::OutOfMemory);
        PCX_PicToMem(image, picture, step, progress);
        ByteArray body;
        // The picture is encoded completely in memory first, so a failure up to here leaves the
        // stream unchanged.
        require(PCX_Encode(image, body), KwsStatus::OutOfMemory);
        records.write(Tag::Picture, body);
    });
}

// First of two steps: decodes the picture and keeps it in the stream's state, so that the caller
// knows its size before KwsLoadhDCFromMem draws it.
KwsStatus KwsLoadPcxToMem(KwFile& file, int& width, int& height)
{
    return withRecords(file, [&](Records& records) {
        // Dropped first, so that after a failed load no earlier picture is left to be drawn.
        records.state().Picture.reset();
        const ByteArray body = records.read(Tag::Picture);
        require(std::ssize(body) >= PcxHeaderSize, KwsStatus::ReadError);
        PcxImage image;
        const PcxResult result = PCX_Decode(image, body);
        require(result == PcxResult::Ok, result == PcxResult::NoMemory ? KwsStatus::OutOfMemory : KwsStatus::BadFormat);
        width = image.Width;
        height = image.Height;
        records.state().Picture = std::move(image);
    });
}

KwsStatus KwsLoadhDCFromMem(KwFile& file, platform::DeviceContext& picture, int step, std::int32_t& progress)
{
    return withRecords(file, [&](Records& records) {
        // Takes the picture out of the state, which frees it after drawing. A second call, or one
        // without a load, draws nothing and is no error.
        if (const auto image = std::exchange(records.state().Picture, std::nullopt))
            PCX_MemToPic(*image, picture, step, progress);
    });
}

int KwsRdImgHeight(KwFile& file)
{
    PcxImage image;
    // Reads only the header and leaves a loaded picture alone. The status is dropped: with a
    // missing or too short record, the height is that of a fresh PcxImage, and negative heights
    // become 0.
    withRecords(file, [&](Records& records) {
        if (const Block record = records.get(Tag::Picture); record.Length >= PcxHeaderSize)
            PCX_DecodeHeader(image, records.stream().read(record.Body, PcxHeaderSize));
    });
    return std::max(image.Height, 0);
}
