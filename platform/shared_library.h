// The program folder, and the binding of the shared libraries that lie in it.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

namespace platform {

/// The running program's file.
std::filesystem::path programFile();

/// Where the libraries, the help file and the settings are: the folder of the program file, unless set otherwise.
const std::filesystem::path& programFolder();

/// For tests that run the program's code in their own process. Libraries that are bound already stay bound.
void setProgramFolder(std::filesystem::path folder);

/// The address of an export of a library in the program folder; null when the file, one that it needs or the export is
/// missing. A library that has once been loaded stays loaded.
void* findExport(std::string_view libraryFile, const char* name);

/// Like `findExport`, but throws `std::runtime_error` in place of returning null.
void* requireExport(std::string_view libraryFile, const char* name);

template <typename Signature>
class LibraryFunction;

/// Stands for an export, and binds it at the first call.
template <typename Result, typename... Arguments>
class LibraryFunction<Result(Arguments...)> {
public:
    constexpr LibraryFunction(const char* libraryFile, const char* name) : m_libraryFile(libraryFile), m_name(name) {}

    Result operator()(Arguments... arguments)
    {
        if (!m_function)
            m_function = reinterpret_cast<Result (*)(Arguments...)>(requireExport(m_libraryFile, m_name));
        return m_function(std::forward<Arguments>(arguments)...);
    }

private:
    const char* m_libraryFile;
    const char* m_name;
    Result (*m_function)(Arguments...) = nullptr;
};

}  // namespace platform
