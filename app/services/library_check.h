// Makes sure that a library is usable before a feature relies on it.
#pragma once

#include <initializer_list>
#include <string_view>

enum class Library { Gen, Lng, Wav, Fft, Img, Cur, Csv, Kws, Kwf };

/// "kw47gen.so"
std::string_view LibFileName(Library library);

/// Whether the library can be called. If not, the user has been told.
[[nodiscard]] bool LibCheck(Library library);

/// Stops at the first that fails.
[[nodiscard]] bool LibCheckAll(std::initializer_list<Library> libraries);
