// Saving windows: the Save As dialog, and the choice of a writer by the file's extension. Whatever fails, an existing
// file stays whole and the windows stay unsaved.
#pragma once

#include <filesystem>
#include <span>

/// The types of file that a selection of windows may be saved as. A KWF document is always possible.
struct SaveKinds {
    bool Picture = false;    ///< BMP and PCX
    bool CurveText = false;  ///< CSV and TXT
    bool Plot = false;       ///< HGL
};

/// The user has been told of either failure.
enum class SaveResult {
    Saved,
    Failed,     ///< the file could not be written
    WrongType,  ///< the extension is unknown, or not among the allowed kinds
};

/// File > Save As, as a command.
void FileCmdSaveAs();

/// Lets the user choose windows and a file, and saves. With several windows open, `window` 0 proposes all that are
/// unsaved, any other value the active one. True when a file was written.
bool FileSaveAsDlg(int window);

/// Pictures and plots take the first of `windows`. `fullSize` goes to the picture writers.
[[nodiscard]] SaveResult FileSaveByExt(const std::filesystem::path& path, SaveKinds allowed,
                                       std::span<const int> windows, bool fullSize);
