/*
 * Saves windows in the format that the chosen file name's extension selects from one table.
 * `FileSaveAsDlg` picks the windows, `KindsFor` works out which formats suit them, and the dialog
 * offers just those. `FileSaveByExt` checks the typed extension against the same kinds, since the
 * user can enter a name that no offered filter covers. Only an unsuitable type brings the dialog
 * back; a failed save ends the command.
 */
#include "app/files/save.h"

#include "app/files/curve_table.h"
#include "app/files/document.h"
#include "app/files/file_helpers.h"
#include "app/screens/picture_files.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/windows/selection.h"
#include "app/windows/window_table.h"
#include "kw47/save_dialog.h"
#include "platform/clock.h"
#include "texts/files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using Windows = std::span<const int>;

struct Writer {
    std::string_view Extension;
    TextId Label;
    // A pointer to the flag in `SaveKinds` that must be set, so one row of the table states its
    // own condition and `allowedBy` can test it for any set of kinds.
    bool SaveKinds::* Needs;  ///< null for a type that is always possible
    bool (*Save)(const fs::path& path, Windows windows, bool fullSize);

    bool allowedBy(const SaveKinds& kinds) const { return !Needs || kinds.*Needs; }
};

/// In the order of the dialog's list.
constexpr Writer Writers[] = {
    {"KWF", Text::SaveFilterKwf, nullptr,
     [](const fs::path& path, Windows windows, bool) { return KwfSave(path, windows); }},
    {"CSV", Text::SaveFilterCsv, &SaveKinds::CurveText,
     [](const fs::path& path, Windows windows, bool) { return CsvExportTo(path, windows); }},
    {"TXT", Text::SaveFilterTxt, &SaveKinds::CurveText,
     [](const fs::path& path, Windows windows, bool) { return CsvExportTab(path, windows, ExportPurpose::File); }},
    {"HGL", Text::SaveFilterHgl, &SaveKinds::Plot,
     [](const fs::path& path, Windows windows, bool) { return HglSave(path, windows); }},
    {"BMP", Text::SaveFilterBmp, &SaveKinds::Picture, BmpSaveWin},
    {"PCX", Text::SaveFilterPcx, &SaveKinds::Picture, PcxSaveWin},
};

/// Plots are only written while transfers are recorded.
SaveKinds KindsFor(Windows windows)
{
    const auto hasCurves = [](int window) { return WinIsGraphKind(window) && !WinIsEmpty(window); };
    // A picture shows exactly one window, so two windows rule it out. Text needs samples in every
    // window: one empty window or one of another kind is enough to rule it out. `all_of` is true
    // for no windows at all, which is why an empty selection must be turned away earlier, as
    // `FileSaveAsDlg` does.
    return {.Picture = windows.size() == 1, .CurveText = std::ranges::all_of(windows, hasCurves)};
}

/// The last name is proposed unless its type is one that these windows cannot be saved as, or one that is only
/// ever opened. A type this program does not know at all keeps the name: the user may just change its extension.
bool ProposesLastName(const SaveKinds& kinds)
{
    constexpr std::string_view OpenedOnly[] = {"CUR", "KWR", "KWS", "SET"};
    if (std::ranges::find(OpenedOnly, LastFilePath.Ext) != std::end(OpenedOnly))
        return false;
    // Runs after the types that are only opened have been sorted out, because those are not in
    // `Writers` either and would pass as unknown.
    const auto* writer = std::ranges::find(Writers, LastFilePath.Ext, &Writer::Extension);
    return writer == std::end(Writers) || writer->allowedBy(kinds);
}

SaveDialogRequest RequestFor(const SaveKinds& kinds)
{
    SaveDialogRequest request{
        .Owner = MfWindow,
        .Title = LangText(Text::FileSaveCaption),
        .ShowHelp = [](QWidget* dialog) { HlpShowContext(dialog, Text::FileSaveCaption); },
        .Folder = LastFilePath.Folder,
        .Name = ProposesLastName(kinds) ? LastFilePath.Name : fs::path(),
    };
    // Counts from 1 and only the filters that are offered, as `FilterIndex` refers to the list the
    // user sees. For two waveform windows with data, KWF is 1, CSV 2 and TXT 3. If the last
    // extension is not offered, `FilterIndex` keeps its default.
    int index = 0;
    for (const Writer& writer : Writers) {
        if (!writer.allowedBy(kinds))
            continue;
        request.Filters += LangText(writer.Label) + "|*." + platform::toScreen(writer.Extension) + "|";
        ++index;
        if (writer.Extension == LastFilePath.Ext)
            request.FilterIndex = index;
    }
    return request;
}

bool AskAndSave(Windows windows)
{
    const SaveKinds kinds = KindsFor(windows);
    const SaveDialogRequest request = RequestFor(kinds);
    // Each round shows the same request again. The loop is left by a cancel, a save or a failed
    // save; `WrongType` alone asks anew, after `FileSaveByExt` has shown its message.
    for (;;) {
        // Blanks are trimmed first, so a name made only of blanks counts as a cancel.
        const fs::path path = StrTrim(GenFileSaveDlg(request).native());
        platform::runPendingEvents();
        if (path.empty())
            return false;
        const SaveResult result = FileSaveByExt(path, kinds, windows, false);
        // A cancelled or failed save leaves the last path as it was, so the next dialog proposes
        // the same name as before.
        if (result == SaveResult::Saved)
            FileSetLastPath(path);
        if (result != SaveResult::WrongType)
            return result == SaveResult::Saved;
    }
}

bool Save(const Writer& writer, const fs::path& path, Windows windows, bool fullSize)
{
    try {
        // Whether the target can be written is tried first, so the user learns of it before the
        // work of the writer begins. An exception from either step becomes a message and false.
        return FileCanWrite(path) && writer.Save(path, windows, fullSize);
    } catch (const std::exception& failure) {
        MsgShowErrCode(failure);
        return false;
    }
}

}  // namespace

void FileCmdSaveAs()
{
    const CommandScope command;
    Guarded("FileCmdSaveAs", [] { FileSaveAsDlg(WinActiveGet()); });
}

bool FileSaveAsDlg(int window)
{
    // With fewer than two windows there is nothing to choose, so the dialog is skipped and
    // `window` is not used.
    const WindowSelection windows = WinCount() < 2 ? WinSelectActive(WindowKind::All)
                                                   : WinSelectDialog(WindowKind::All, SelectOperation::Save, window);
    const bool saved = !windows.empty() && AskAndSave(windows);
    // Ends the busy state on every way out, also when the selection was empty or the user
    // cancelled.
    StatEndBusy();
    return saved;
}

SaveResult FileSaveByExt(const fs::path& path, SaveKinds allowed, Windows windows, bool fullSize)
{
    const auto* writer = std::ranges::find(Writers, FileExtension(path), &Writer::Extension);
    // An extension that is unknown and one that does not suit these windows get the same answer.
    // `WrongType` is kept apart from `Failed` so that `AskAndSave` can tell a wrong name, which
    // the user can correct, from a save that went wrong.
    if (writer == std::end(Writers) || !writer->allowedBy(allowed)) {
        MsgShowId(Text::MsgFileTypeUnsupported);
        return SaveResult::WrongType;
    }
    return Save(*writer, path, windows, fullSize) ? SaveResult::Saved : SaveResult::Failed;
}
