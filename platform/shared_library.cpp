#include "platform/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

std::filesystem::path& folderInUse()
{
    // Never destroyed: the destructor of a global record may be the first caller of an export.
    static auto& folder = *new std::filesystem::path(programFile().parent_path());
    return folder;
}

}  // namespace

std::filesystem::path programFile()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

const std::filesystem::path& programFolder()
{
    return folderInUse();
}

void setProgramFolder(std::filesystem::path folder)
{
    folderInUse() = std::move(folder);
}

void* findExport(std::string_view libraryFile, const char* name)
{
    // A library that is loaded is found by its name, so that there is never a second copy with a state of its own.
    void* library = dlopen(std::string(libraryFile).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen((programFolder() / libraryFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    return library ? dlsym(library, name) : nullptr;
}

void* requireExport(std::string_view libraryFile, const char* name)
{
    if (void* address = findExport(libraryFile, name))
        return address;
    throw std::runtime_error(std::string(name) + " not found in " + std::string(libraryFile));
}

}  // namespace platform
