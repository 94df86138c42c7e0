/*
 * Opens files by handing each to the reader that its extension selects from one table. A command
 * leads from the dialog through `FileOpenSelected` to `FileOpenByExt` for each chosen file, and a
 * result of `Stopped` ends the series. The user's refusal to have a window overwritten is
 * remembered between the files of a series, so the first call has to be marked as such. Exceptions
 * from readers end in `Load`, which turns them into a message and `Stopped`.
 */
#include "app/files/open.h"

#include "app/files/curve_stream.h"
#include "app/files/curve_table.h"
#include "app/files/document.h"
#include "app/files/file_helpers.h"
#include "app/files/window_stream.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/picture_files.h"
#include "app/screens/setup/setup_file.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "texts/files.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Fits readers that only know success or failure to the signature of the table. They can never
// give `Damaged`, so any failure of theirs ends the series.
template <bool Open(const fs::path&)>
LoadResult AllOrNothing(const fs::path& path)
{
    return Open(path) ? LoadResult::Complete : LoadResult::Stopped;
}

struct Reader {
    std::string_view Extension;
    LoadResult (*Load)(const fs::path&);
    bool Tile;  ///< the file says nothing about where its windows go
};

// Extensions are in upper case because they are compared with the result of `FileExtension`.
// `Tile` is false for files whose reader places the windows itself or that need no tiling.
constexpr Reader Readers[] = {
    {"BMP", AllOrNothing<BmpOpen>, true},
    {"CSV", CsvImport, true},
    {"CUR", CurLoad, false},
    {"HGL", AllOrNothing<HglOpen>, true},
    {"KWF", KwfLoad, false},
    {"KWR", AllOrNothing<KwrLoad>, false},
    {"KWS", KwsLoad, false},
    {"PCX", AllOrNothing<PcxOpen>, true},
    {"SET", AllOrNothing<SuRdFile>, false},
    {"TXT", CsvImport, true},
};

// Only decides which names the dialog lists. The reader is chosen by the file's extension,
// whatever filter was active.
constexpr struct {
    TextId Label;
    const char* Patterns;
} Filters[] = {
    {Text::OpenFilterAll, "*.BMP *.CSV *.CUR *.KWF *.KWS *.PCX *.SET *.TXT"},
    {Text::OpenFilterBmp, "*.BMP"},
    {Text::OpenFilterCsv, "*.CSV"},
    {Text::OpenFilterKwf, "*.KWF"},
    {Text::OpenFilterPcx, "*.PCX"},
    {Text::OpenFilterTxt, "*.TXT"},
};

void SetFilters(QFileDialog& dialog)
{
    QStringList filters;
    for (const auto& filter : Filters)
        filters << LangText(filter.Label) + " (" + filter.Patterns + ")";
    // The patterns in brackets must be in the filter strings for Qt to use them; this option
    // merely keeps them out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // The patterns are in upper case, so without this "run.kwf" would not match "*.KWF" on a
    // case-sensitive file system.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

void AddHelpButton(QFileDialog& dialog)
{
    HlpSetContext(dialog, Text::FileOpenCaption);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QObject::connect(buttons->addButton(QDialogButtonBox::Help), &QPushButton::clicked,
                         [&dialog] { HlpShowContext(&dialog, Text::FileOpenCaption); });
    }
}

LoadResult Load(const Reader& reader, const fs::path& path)
{
    const WinCreationMoment oneFile;
    try {
        return reader.Load(path);
    } catch (const std::exception& failure) {
        MsgShowErrCode(failure);
        return LoadResult::Stopped;
    }
}

}  // namespace

void FileCmdOpen()
{
    const CommandScope command;
    Guarded("FileCmdOpen", FileOpenSelected);
}

std::vector<fs::path> FileOpenDlg()
{
    QFileDialog dialog(MfWindow, LangText(Text::FileOpenCaption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // Only the toolkit's own takes a Help button.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix("kwf");
    SetFilters(dialog);
    AddHelpButton(dialog);
    platform::fitFileColumns(dialog);
    dialog.setDirectory(platform::pathToScreen(LastFilePath.Folder));
    dialog.selectFile(platform::pathToScreen(LastFilePath.Name));

    std::vector<fs::path> paths;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& name : dialog.selectedFiles())
            paths.push_back(platform::pathFromScreen(name));
    }
    platform::runPendingEvents();
    return paths;
}

void FileOpenSelected()
{
    bool first = true;
    for (const fs::path& path : FileOpenDlg()) {
        // Set before opening, so the next dialog starts at this file even if it turns out to be
        // unreadable.
        FileSetLastPath(path);
        if (FileOpenByExt(path, first) == LoadResult::Stopped)
            break;
        // Reached after `Damaged` as well as `Complete`: a bad curve in one file does not keep the
        // next from being opened, and the remembered answer is kept.
        first = false;
    }
}

LoadResult FileOpenByExt(const fs::path& path, bool firstOfSeries)
{
    if (firstOfSeries)
        MsgAskOnceReset();
    // After the reset there is no old answer, so this stops only the later files of a series,
    // before their reader is even looked up.
    if (MsgAskOnceAnswer() == Answer::No)
        return LoadResult::Stopped;

    // The table is searched for an exact match. A file without an extension gives an empty string,
    // which no row has, and is reported as unsupported.
    const auto* reader = std::ranges::find(Readers, FileExtension(path), &Reader::Extension);
    if (reader == std::end(Readers)) {
        MsgShowId(Text::MsgFileTypeUnsupported);
        StatEndBusy();
        return LoadResult::Stopped;
    }
    const int countBefore = WinCount();
    const LoadResult result = Load(*reader, path);
    // Goes by the number of windows, not by the result: a table that took the count from 2 to 5 is
    // tiled even if a later part of it failed, and a reader that made no window leaves the
    // arrangement alone.
    if (reader->Tile && WinCount() != countBefore)
        WinAutoTile();
    StatEndBusy();
    return result;
}
