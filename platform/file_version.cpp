/*
 * Finds version texts in two ways: `fileVersion` maps a file and looks up a named section in its
 * ELF section table, while `runtimeLibraries` asks the libraries themselves. A version that cannot
 * be found is an empty optional.
 */
#include "platform/file_version.h"

#include "platform/bytes.h"
#include "platform/code_page.h"

#include <QFile>
#include <QLibrary>

#include <cstddef>

#include <elf.h>

namespace platform {
namespace {

/// Reads a field of the file at an offset that the file itself may have given.
template <typename T>
T fieldAt(ByteView file, std::uint64_t offset)
{
    ByteReader reader(file, std::endian::native);
    reader.seek(static_cast<std::int64_t>(offset));
    return reader.read<T>();
}

std::string_view textAt(ByteView file, std::uint64_t offset)
{
    // `substr` throws for a start past the end, so the offset is limited to the size, which gives
    // an empty text. Without a closing null, the text runs to the end of the file.
    const std::string_view rest = asText(file).substr(std::min<std::uint64_t>(offset, file.size()));
    return rest.substr(0, rest.find('\0'));
}

std::optional<std::string> sectionText(ByteView file, std::string_view name)
{
    if (!asText(file).starts_with(ELFMAG))
        return std::nullopt;
    // Headers lie in one table, 64 bytes each: with the table at 1000, section 3 has its header at
    // 1192.
    const auto header = [table = fieldAt<Elf64_Off>(file, offsetof(Elf64_Ehdr, e_shoff))](Elf64_Half section) {
        return table + section * sizeof(Elf64_Shdr);
    };
    const auto contents = [&](Elf64_Half section) {
        return fieldAt<Elf64_Off>(file, header(section) + offsetof(Elf64_Shdr, sh_offset));
    };

    // Section names are offsets into a section of their own, whose index is in the file header, so
    // its contents must be located before names can be compared.
    const Elf64_Off names = contents(fieldAt<Elf64_Half>(file, offsetof(Elf64_Ehdr, e_shstrndx)));
    const auto count = fieldAt<Elf64_Half>(file, offsetof(Elf64_Ehdr, e_shnum));
    for (Elf64_Half section = 0; section < count; ++section) {
        if (textAt(file, names + fieldAt<Elf64_Word>(file, header(section) + offsetof(Elf64_Shdr, sh_name))) == name)
            return std::string(textAt(file, contents(section)));
    }
    return std::nullopt;
}

/// Asks the library itself, by a function that takes no more than null pointers.
template <typename... Arguments>
RuntimeLibrary askVersion(const char* file, const char* function)
{
    // `resolve` gives null if the library or the function is missing.
    const auto ask = reinterpret_cast<const char* (*)(Arguments...)>(QLibrary::resolve(file, function));
    return {file, ask ? std::optional<std::string>(ask(Arguments{}...)) : std::nullopt};
}

}  // namespace

std::optional<std::string> fileVersion(const std::filesystem::path& file)
{
    QFile opened(pathToScreen(file));
    const uchar* bytes = opened.open(QIODevice::ReadOnly) ? opened.map(0, opened.size()) : nullptr;
    if (!bytes)
        return std::nullopt;
    // The mapping ends with `opened`, so the result has to be a copy of the text, not a view.
    return sectionText({bytes, static_cast<std::size_t>(opened.size())}, KW47_VERSION_SECTION);
}

std::vector<RuntimeLibrary> runtimeLibraries()
{
    return {{"libQt6Core.so.6", qVersion()},
            {"libQt6DBus.so.6", qVersion()},
            {"libQt6Gui.so.6", qVersion()},
            {"libQt6Widgets.so.6", qVersion()},
            askVersion<void*>("libpng16.so.16", "png_get_libpng_ver"),
            askVersion<>("libz.so.1", "zlibVersion")};
}

}  // namespace platform
