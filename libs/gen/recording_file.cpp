/*
 * Reads and writes raw files through one 512-byte buffer that all descriptors share, so only one
 * file can be in use at a time. KwrOpen or KwrCreate empties the buffer and sets its direction.
 * KwrGetC and KwrPutC then move single bytes through it, and KwrGetL and KwrPutL make integers of
 * these, highest byte first. Written bytes reach the file when a further byte finds the buffer
 * full, or through KwrFlush and KwrClose.
 */
#include "kw47/kw_file.h"
#include "platform/raw_file.h"

#include <array>

namespace {

constexpr int Failed = -1;
constexpr int SignBit = 0x80;

/// The bytes from `start` to `end` have yet to be handed out, or written.
struct {
    std::array<std::uint8_t, 512> bytes{};
    std::size_t start = 0;
    std::size_t end = 0;
    bool writing = false;
} Buffer;

KwrStatus begin(int descriptor, bool writing)
{
    if (descriptor < 0)
        return KwrStatus::NotOpened;
    Buffer = {.writing = writing};
    return KwrStatus::Ok;
}

/// After a failure only the rest is tried again, so that no byte reaches the file twice.
bool writeBuffer(int descriptor)
{
    const ByteView waiting = ByteView(Buffer.bytes).subspan(Buffer.start, Buffer.end - Buffer.start);
    Buffer.start += platform::writeRawFile(descriptor, waiting);
    if (Buffer.start < Buffer.end)
        return false;
    Buffer.start = Buffer.end = 0;
    return true;
}

bool isIntegerWidth(int byteCount)
{
    return byteCount >= 1 && byteCount <= 4;
}

}  // namespace

KwrStatus KwrOpen(const std::filesystem::path& name, int& descriptor)
{
    descriptor = platform::openRawFile(name);
    return begin(descriptor, false);
}

KwrStatus KwrCreate(const std::filesystem::path& name, int& descriptor)
{
    descriptor = platform::createRawFile(name);
    return begin(descriptor, true);
}

int KwrGetC(int descriptor, KwrStatus& status)
{
    status = KwrStatus::Ok;
    if (descriptor < 1)
        return Failed;
    if (Buffer.start == Buffer.end) {
        Buffer.start = 0;
        Buffer.end = platform::readRawFile(descriptor, Buffer.bytes);
        if (Buffer.end == 0) {
            status = KwrStatus::EndOfFile;
            return Failed;
        }
    }
    return Buffer.bytes[Buffer.start++];
}

int KwrPutC(int descriptor, int byte, KwrStatus& status)
{
    status = KwrStatus::Ok;
    // After a partial write the end stays at 512, so the next call tries the rest again before it
    // takes a byte.
    if (descriptor < 1 || (Buffer.end == Buffer.bytes.size() && !writeBuffer(descriptor)))
        return Failed;
    Buffer.bytes[Buffer.end++] = static_cast<std::uint8_t>(byte);
    return 0;
}

int KwrGetL(int descriptor, int byteCount, std::int32_t& value, KwrStatus& status)
{
    const int first = isIntegerWidth(byteCount) ? KwrGetC(descriptor, status) : Failed;
    if (first < 0)
        return Failed;
    std::int32_t magnitude = first & ~SignBit;
    for (int i = 1; i < byteCount; ++i) {
        const int next = KwrGetC(descriptor, status);
        // An end inside the number fails too, with the bytes read so far used up and value
        // unchanged.
        if (next < 0)
            return Failed;
        magnitude = magnitude << 8 | next;
    }
    value = (first & SignBit) != 0 ? ~magnitude : magnitude;
    return 0;
}

int KwrPutL(int descriptor, std::int32_t value, int byteCount, KwrStatus& status)
{
    if (!isIntegerWidth(byteCount))
        return Failed;
    // A negative number is stored as its complement, with the top bit set: -300 in two bytes has
    // the magnitude 299, or 0x012B, and goes out as 0x81 0x2B. Two bytes thus hold -32768 to
    // 32767.
    const std::int32_t magnitude = value < 0 ? ~value : value;
    for (int i = byteCount - 1; i >= 0; --i) {
        const int sign = value < 0 && i == byteCount - 1 ? SignBit : 0;
        if (KwrPutC(descriptor, magnitude >> 8 * i | sign, status) != 0)
            return Failed;
    }
    return 0;
}

int KwrFlush(int descriptor)
{
    return descriptor >= 1 && writeBuffer(descriptor) && platform::syncRawFile(descriptor) ? 0 : Failed;
}

int KwrClose(int descriptor)
{
    // When the flush fails the file stays open and the buffer keeps the rest, so the call can be
    // repeated.
    if (descriptor < 1 || (Buffer.writing && KwrFlush(descriptor) != 0))
        return Failed;
    return platform::closeRawFile(descriptor) ? 0 : Failed;
}
