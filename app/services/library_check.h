// Makes sure that a library is usable before a feature relies on it.
#pragma once

#include <initializer_list>
#include <string_view>

/// `Count` follows the last library and names none; the tables by library are checked against it.
enum class Library { Gen, Lng, Wav, Fft, Img, Cur, Csv, Kws, Kwf, Count };

/// "kw47gen.so"
std::string_view LibFileName(Library library);

/// Whether the library can be called. If not, the user has been told.
[[nodiscard]] bool LibCheck(Library library);

/// Stops at the first that fails.
[[nodiscard]] bool LibCheckAll(std::initializer_list<Library> libraries);
