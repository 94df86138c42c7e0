// Waveforms and spectra as a table of text, in a CSV or TXT file. All of these report their own failures.
#pragma once

#include "app/files/open.h"
#include "kw47/csv.h"

#include <filesystem>
#include <span>

enum class ExportPurpose {
    File,       ///< the windows count as saved afterwards
    Clipboard,  ///< they stay as they are
};

/// One group of columns for each trace and each spectrum. An existing file is replaced only by a complete one.
[[nodiscard]] bool CsvExport(const std::filesystem::path& path, std::span<const int> windows, char separator,
                             ExportPurpose purpose);

/// With the user's list separator.
[[nodiscard]] bool CsvExportTo(const std::filesystem::path& path, std::span<const int> windows);
[[nodiscard]] bool CsvExportTab(const std::filesystem::path& path, std::span<const int> windows, ExportPurpose purpose);

/// Makes a window of each waveform in the table. The separator is found from the content, so TXT is read the same way.
LoadResult CsvImport(const std::filesystem::path& path);

/// For a failure to read. A read that the end of the program stopped has none.
void CsvErrMsg(CsvStatus status);
