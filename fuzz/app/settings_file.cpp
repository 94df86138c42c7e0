// Any bytes as a settings file: every reader copes, and what is written reads back.

#include "app/services/settings.h"
#include "platform/bytes.h"

#include <cstdlib>

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = platform::asText({data, size});
    IniFile file = IniFile::parse(text);
    IniGetBool(file, "S", "K", false);
    IniGetInt(file, "S", "K", 0);
    IniGetColor(file, "S", "K", Black);
    IniGetTimeout(file, "S", "K", 1);
    IniPutRect(file, "S", "Copy", IniGetRect(file, "S", "Pict"));

    IniPutLong(file, "S", "K", 47);
    IniPutStr(file, "S", "Text", text);
    if (IniGetLong(IniFile::parse(file.text()), "S", "K", 0) != 47)
        std::abort();
    return 0;
}
