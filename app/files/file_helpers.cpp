/*
 * Keeps the path that the file dialogs start from and wraps small file-system operations. Failures
 * come back as a result or a message rather than as file-system exceptions.
 */
#include "app/files/file_helpers.h"

#include "app/services/messages.h"
#include "app/services/string_tools.h"
#include "platform/safe_file.h"
#include "texts/files.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace fs = std::filesystem;

LastPath LastFilePath;

void FileSetLastPath(const fs::path& path)
{
    const fs::path trimmed = StrTrim(path.native());
    if (trimmed.empty())
        return;
    std::error_code error;
    // For "/data/run.kwf" the parts are "/data/", "run.kwf" and "KWF"; `remove_filename` leaves
    // the slash.
    LastFilePath = {fs::absolute(trimmed, error).remove_filename(), trimmed.filename(), FileExtension(trimmed)};
}

std::string FileExtension(const fs::path& path)
{
    const std::string name = path.filename();
    const auto dot = name.rfind('.');
    // "a.b.csv" gives "CSV", and a name without a dot or with nothing after it gives an empty
    // string. ".kwf" gives "KWF", where the standard `extension()` would find none.
    return dot == name.npos ? std::string() : StrUpper(name.substr(dot + 1));
}

bool FileCanWrite(const fs::path& path)
{
    // The replacement is dropped without a commit at the end of the statement.
    const bool writable = platform::ReplacementFile(path).created();
    if (!writable)
        FileShowMsg(Text::MsgFileNotWritable, path);
    return writable;
}

void FileShowMsg(TextId id, const fs::path& path)
{
    MsgShowId1(id, path.filename());
}

void FileDelete(const fs::path& path)
{
    std::error_code ignored;
    // `fs::remove` would also delete an empty folder, hence the check.
    if (!fs::is_directory(path, ignored))
        fs::remove(path, ignored);
}

bool FileFolderExists(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_directory(StrTrim(path.native()), ignored);
}

bool FileMakeFolder(const fs::path& path, bool showMessage)
{
    const fs::path folder = StrDirNoSlash(path);
    std::error_code error;
    if (fs::create_directory(folder, error))
        return true;
    if (showMessage) {
        // `create_directory` returns false without an error when the folder is already there, so
        // that reason is filled in by hand.
        const std::string reason = (error ? error : make_error_code(std::errc::file_exists)).message();
        MsgShowId2(Text::MsgFolderNotCreated, folder.filename(), QString::fromLocal8Bit(reason));
    }
    return false;
}

bool FileNameValid(const fs::path& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.native().find_first_of(":*|?/\\<>\"") == std::string::npos;
}

bool CtlComboDropped(const QComboBox& box)
{
    return box.view()->isVisible();
}
