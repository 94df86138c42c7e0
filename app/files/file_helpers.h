// The path that the file dialogs start from, and small file-system helpers.
#pragma once

#include "kw47/text_id.h"

#include <filesystem>
#include <string>

class QComboBox;

/// The file that was last opened or saved. The settings keep `Folder` and `Name`; `FileSetLastPath` restores them.
struct LastPath {
    std::filesystem::path Folder;  ///< ends in a slash
    std::filesystem::path Name;    ///< with its extension
    std::string Ext;               ///< as `FileExtension` gives it
};

extern LastPath LastFilePath;

/// Does nothing for an empty path.
void FileSetLastPath(const std::filesystem::path& path);

/// "KWF": what follows the last dot of the file's name, in upper case.
std::string FileExtension(const std::filesystem::path& path);

/// Whether a save to `path` can begin. If not, the user has been told. An existing file is not touched.
[[nodiscard]] bool FileCanWrite(const std::filesystem::path& path);

/// Shows a message about a file, with the file's name and without its folder.
void FileShowMsg(TextId id, const std::filesystem::path& path);

/// Failures are ignored.
void FileDelete(const std::filesystem::path& path);

/// Blanks around the path do not count.
bool FileFolderExists(const std::filesystem::path& path);

/// Creates one folder in an existing one. With `showMessage`, a failure is reported with the system's reason.
[[nodiscard]] bool FileMakeFolder(const std::filesystem::path& path, bool showMessage);

/// Whether `name` is one name, not a path, that other systems accept too: not empty, "." or "..", and without a quote,
/// a slash, a backslash or any of :*|?<>
bool FileNameValid(const std::filesystem::path& name);

/// Whether the user is still choosing in the box's list.
bool CtlComboDropped(const QComboBox& box);
