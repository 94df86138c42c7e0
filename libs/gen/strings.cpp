/*
 * Converts between the program's strings, which hold either bytes or UTF-16, and C strings; what
 * BtoCstr allocates goes back through CstrFree.
 */
#include "kw47/gen.h"
#include "platform/code_page.h"
#include "platform/shield.h"

#include <algorithm>
#include <cstring>

char* BtoCstr(const ProgramString& text, std::span<char> buffer)
{
    return platform::shielded(nullptr, [&] {
        const auto* const wide = std::get_if<std::u16string>(&text);
        const std::string bytes = wide ? platform::fromScreen(*wide) : std::get<std::string>(text);
        // An empty span asks for a new array, which the caller then owns. A given buffer cuts the
        // text: 4 chars take "ABC" of "ABCDE" and the closing zero.
        if (buffer.empty())
            buffer = {new char[bytes.size() + 1], bytes.size() + 1};
        buffer[bytes.copy(buffer.data(), buffer.size() - 1)] = '\0';
        return buffer.data();
    });
}

void CstrFree(const char* text)
{
    delete[] text;
}

ProgramString CtoBstr(const char* text, ProgramString* target, bool wide)
{
    return CtoBstrLen(text, target, text ? static_cast<int>(std::strlen(text)) : 0, wide);
}

ProgramString CtoBstrLen(const char* text, ProgramString* target, int length, bool wide)
{
    return platform::shielded({}, [&] {
        // A null text or a negative length gives an empty string. A zero byte within the length
        // does not end the text.
        const std::string_view bytes(text, text ? std::max(length, 0) : 0);
        ProgramString result = wide ? ProgramString(platform::toScreen(bytes).toStdU16String()) : std::string(bytes);
        if (target)
            *target = result;
        return result;
    });
}
