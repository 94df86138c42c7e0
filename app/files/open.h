// Opening files: the Open dialog, and the choice of a reader by the file's extension.
#pragma once

#include <filesystem>
#include <vector>

/// How far a reader came. It has reported any failure itself.
enum class LoadResult {
    Stopped,  ///< the file is unreadable or a window was refused; further files are not opened
    Damaged,  ///< a curve could not be read, which is no reason to leave further files unopened
    Complete,
};

/// File > Open, as a command.
void FileCmdOpen();

/// The files that the user chooses; none after Cancel.
std::vector<std::filesystem::path> FileOpenDlg();

/// Opens the files of `FileOpenDlg`, up to the first one that stops.
void FileOpenSelected();

/// Makes windows from a file of any known type, and ends the busy state. Once the user has refused to overwrite an old
/// window, nothing is opened until a call with `firstOfSeries` forgets that answer.
LoadResult FileOpenByExt(const std::filesystem::path& path, bool firstOfSeries);
