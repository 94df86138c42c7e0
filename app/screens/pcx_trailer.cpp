/*
 * Reads the trailer from the end of the file: the tag comes last, the length stands before it, and
 * that far from the end a line count and the lines begin.
 */
#include "app/screens/pcx_trailer.h"

#include "platform/numbers.h"

#include <string_view>

namespace {

constexpr std::string_view Tag = "PCX_";
constexpr int LengthDigits = 4;
constexpr int CountDigits = 2;

int ReadDecimal(platform::ByteReader& in, int digits)
{
    std::string field(in.takeText(digits));
    std::erase(field, ' ');
    std::string_view text = field;
    return platform::roundToInt(platform::takeNumber(text).value_or(0));
}

}  // namespace

std::string ReadPcxTrailer(ByteView file)
{
    if (!platform::asText(file).ends_with(Tag))
        return {};
    platform::ByteReader in(file);
    in.seek(std::ssize(file) - std::ssize(Tag) - LengthDigits);
    const int length = ReadDecimal(in, LengthDigits);
    // The length is measured from the end of the file, so it includes the tag and the length field
    // itself.
    in.seek(std::ssize(file) - length);

    std::string lines;
    for (int count = ReadDecimal(in, CountDigits); count > 0; --count) {
        // A size counts one byte beyond the text: size 3 takes two characters and skips one. Size
        // 0 is an empty line.
        if (const int size = ReadDecimal(in, CountDigits); size > 0) {
            lines += in.takeText(size - 1);
            in.skip(1);
        }
        lines += '\0';
    }
    return in.has(LengthDigits + std::ssize(Tag)) ? lines : std::string();
}
