#include "app/services/library_check.h"

#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "platform/shared_library.h"
#include "texts/common.h"

#include <algorithm>
#include <array>

namespace {

/// In the order of `Library`.
constexpr std::string_view FileNames[] = {
    "kw47gen.so", "kw47lng.so", "kw47wav.so", "kw47fft.so", "kw47img.so",
    "kw47cur.so", "kw47csv.so", "kw47kws.so", "kw47kwf.so",
};
static_assert(std::size(FileNames) == static_cast<std::size_t>(Library::Count), "a file for each library");

/// The export does nothing; that it can be called proves the library usable.
bool LibCallVbLoad(std::string_view file)
{
    void* const vbLoad = platform::findExport(file, "VbLoad");
    if (vbLoad)
        reinterpret_cast<void (*)()>(vbLoad)();
    return vbLoad != nullptr;
}

}  // namespace

std::string_view LibFileName(Library library)
{
    return FileNames[static_cast<std::size_t>(library)];
}

bool LibCheck(Library library)
{
    const std::string_view file = LibFileName(library);
    std::error_code error;
    if (std::filesystem::is_regular_file(AppDir() / file, error) && LibCallVbLoad(file))
        return true;

    if (library == Library::Gen || library == Library::Lng)
        MsgPlainWarning(LangLibLoadError(file));
    else
        MsgShowId1(Text::LibraryNotFound, file);
    return false;
}

bool LibCheckAll(std::initializer_list<Library> libraries)
{
    return std::ranges::all_of(libraries, LibCheck);
}
