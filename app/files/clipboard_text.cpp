/*
 * Puts the samples of one graph window on the clipboard by way of a file: the window is exported
 * as tab-separated text into a temporary folder, and the file is read back. The clipboard is set
 * as the last step, so a failed export or read leaves it as it was.
 */
#include "app/files/clipboard_text.h"

#include "app/files/curve_table.h"
#include "app/services/guard.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/windows/window_table.h"
#include "platform/safe_file.h"
#include "texts/files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

bool ClipFileToClipboard(const std::filesystem::path& path)
{
    const auto contents = platform::readFile(path);
    if (!contents) {
        MsgShowId(Text::MsgClipboardMemory);
        return false;
    }
    QGuiApplication::clipboard()->setText(platform::toScreen(platform::asText(*contents)));
    return true;
}

}  // namespace

void ClipCopyWindow(int window)
{
    const CommandScope command;
    Guarded("ClipCopyWindow", [&] { ClipCopyWindowText(window); });
}

bool ClipCopyWindowText(int window)
{
    if (!WinIsGraphKind(window) || WinIsEmpty(window))
        return false;
    // The program folder need not be writable.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        MsgShowId(Text::MsgCsvNotWritten);
        return false;
    }
    const std::filesystem::path path = platform::pathFromScreen(folder.filePath("clip.tmp"));
    // Both steps run while `folder` is alive, because its destructor removes the folder with the
    // file in it.
    return CsvExportTab(path, {&window, 1}, ExportPurpose::Clipboard) && ClipFileToClipboard(path);
}
