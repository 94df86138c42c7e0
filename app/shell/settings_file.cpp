#include "app/shell/settings_file.h"

#include "app/files/file_helpers.h"
#include "app/link/connection.h"
#include "app/link/operations/settings.h"
#include "app/printing/printing.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/project.h"
#include "app/services/settings.h"
#include "app/services/string_tools.h"
#include "app/shell/main_frame.h"
#include "app/transfers/recording.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/view_settings.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "platform/numbers.h"
#include "platform/shared_library.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view FrameSection = "Mervalind";
constexpr std::string_view FileSection = "File";
constexpr std::string_view WindowSection = "Window";

/// The window system has 16 bits for a coordinate.
constexpr int FarthestPixel = 32767;

/// As it was read. A server is always minimised, and so writes this back.
WindowState StoredWinState = WindowState::Maximized;

int ReadPixels(const IniFile& file, std::string_view key, int fallback)
{
    const float twips = IniGetSng(file, FrameSection, key, static_cast<float>(fallback * TwipsPerPixel));
    const int pixels = platform::roundToInt(twips / TwipsPerPixel);
    return pixels < -FarthestPixel || pixels > FarthestPixel ? fallback : pixels;
}

int ReadExtent(const IniFile& file, std::string_view key, int fallback)
{
    const int pixels = ReadPixels(file, key, fallback);
    return pixels > 0 ? pixels : fallback;
}

QRect ReadPlacement(const IniFile& file)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect fallback(0, 0, ReadExtent(file, "WinWidth", screen.width()), ReadExtent(file, "WinHeight", screen.height()));
    fallback.moveBottomRight(screen.bottomRight());

    const QRect stored({ReadPixels(file, "WinLeft", fallback.x()), ReadPixels(file, "WinTop", fallback.y())},
                       fallback.size());
    const auto shows = [&stored](const QScreen* candidate) { return candidate->geometry().intersects(stored); };
    return std::ranges::any_of(QGuiApplication::screens(), shows) ? stored : fallback;
}

void IniLoadMainWin(const IniFile& file)
{
    constexpr Qt::WindowState States[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    static_assert(std::size(States) == static_cast<std::size_t>(WindowState::Count), "one for each state");
    constexpr int Maximized = static_cast<int>(WindowState::Maximized);
    const int stored = IniGetInt(file, FrameSection, "WinState", Maximized);
    const int state = stored >= 0 && stored < std::ssize(States) ? stored : Maximized;

    StoredWinState = static_cast<WindowState>(state);
    // The place comes first, so that the frame knows where to return to.
    MfMain->setGeometry(ReadPlacement(file));
    MfMain->setWindowState(States[state]);
}

WindowState FrameState()
{
    if (StartMode == RunMode::Server)
        return StoredWinState;
    if (MfMain->isMinimized())
        return WindowState::Minimized;
    return MfMain->isMaximized() ? WindowState::Maximized : WindowState::Normal;
}

void IniSaveMainWin(IniFile& file)
{
    const QRect place = MfMain->normalGeometry();
    const auto twips = [](int pixels) { return static_cast<float>(pixels * TwipsPerPixel); };
    IniPutInt(file, FrameSection, "WinState", static_cast<int>(FrameState()));
    IniPutRect(file, FrameSection, "Win",
               {twips(place.x()), twips(place.y()), twips(place.width()), twips(place.height())});
}

void IniLoadFilePath(const IniFile& file)
{
    const auto folder = IniGetPath(file, FileSection, "Path", StrDirWithSlash(AppDir()));
    if (folder.empty())
        LastFilePath.Folder = StrDirWithSlash(AppDir());
    FileSetLastPath(folder / IniGetPath(file, FileSection, "Name", {}));
}

void IniSaveFilePath(IniFile& file)
{
    IniPutPath(file, FileSection, "Path", LastFilePath.Folder);
    IniPutPath(file, FileSection, "Name", LastFilePath.Name);
}

void IniLoadViewPrefs(const IniFile& file)
{
    const ViewPreferences defaults;
    ViewPrefs = {.Toolbar = IniGetBool(file, WindowSection, "Toolbar", defaults.Toolbar),
                 .Statusbar = IniGetBool(file, WindowSection, "Statusbar", defaults.Statusbar),
                 .AutoTile = IniGetBool(file, WindowSection, "AutoTile", defaults.AutoTile)};
}

void IniSaveViewPrefs(IniFile& file)
{
    IniPutBool(file, WindowSection, "Toolbar", ViewPrefs.Toolbar);
    IniPutBool(file, WindowSection, "Statusbar", ViewPrefs.Statusbar);
    IniPutBool(file, WindowSection, "AutoTile", ViewPrefs.AutoTile);
}

struct Section {
    void (*read)(const IniFile&);
    void (*write)(IniFile&);
};

// In the order of the file.
constexpr Section Sections[] = {
    {IniLoadMainWin, IniSaveMainWin},
    {IniLoadFilePath, IniSaveFilePath},
    {PrtIniRead, PrtIniWrite},
    {MultTrReadIni, MultTrWriteIni},
    {RecReadIni, RecWriteIni},
    {InsReadIni, InsWriteIni},
    {ScReadIni, ScWriteIni},
    {WvIniRead, WvIniWrite},
    {SpIniRead, SpIniWrite},
    {SuReadIni, SuWriteIni},
    {IniLoadViewPrefs, IniSaveViewPrefs},
};

/// The largest file that is read, less what its own settings take, so that they find room when they are written.
constexpr std::uintmax_t LargestBesidesOwnKeys = IniFile::LargestSize - IniOwnKeysRoom;

/// What tells that somebody else has changed the file since it was read or written. Nothing for a file that does not
/// exist, or is no ordinary file.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;

    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::error_code timeError;
    const FileStamp stamp{std::filesystem::file_size(path, error), std::filesystem::last_write_time(path, timeError)};
    return error || timeError ? std::nullopt : std::optional(stamp);
}

/// The file as it was read at the start, which each save writes back with the settings of the run: so the end, which
/// may have little time, reads nothing unless somebody has changed the file meanwhile. Nothing when the file was
/// refused, which is then never written.
struct StoredSettings {
    IniFile file;
    std::optional<FileStamp> stamp;  ///< as it was when read or last written
};
std::optional<StoredSettings> Stored = StoredSettings();

/// Of the time that a save has, what reading the file again may take: the writing has the rest.
constexpr int ReadingShare = 2;

/// Why the file is not read.
std::string RefusalReason(const IniFile::Refusal& refused)
{
    if (refused.reason != std::errc::file_too_large)
        return refused.reason.message();
    if (refused.largest == IniFile::LargestSize)
        return "it holds " + std::to_string(refused.size) + " bytes, and at most " + std::to_string(refused.largest) +
               " are read";
    return "it holds " + std::to_string(refused.size) + " bytes besides the program's own settings, and at most " +
           std::to_string(refused.largest) + " are read, to leave those room below " +
           std::to_string(IniFile::LargestSize);
}

/// The settings file, where what it holds leaves the program's own keys their room: what the program writes, it can
/// read again. Those keys may be in it already, and then take some of the room themselves.
std::optional<IniFile> ReadSettingsFile(IniFile::Refusal& refused, IniFile::Deadline deadline)
{
    auto file = IniFile::read(IniFileName(), refused, deadline);
    if (!file)
        return std::nullopt;
    // The keys that the program writes, with the values that it has now: a key of the user's in one of its sections
    // stays as it is, and so takes none of the room.
    IniFile ownKeys;
    for (const Section& section : Sections)
        section.write(ownKeys);
    const auto keyBytes = file->keyBytes(ownKeys, deadline);
    if (!keyBytes) {
        refused.reason = std::make_error_code(std::errc::timed_out);
        return std::nullopt;
    }
    const std::uintmax_t own = std::min(*keyBytes, IniOwnKeysRoom);
    // A last line without an end gets a CR LF where the program adds a section after it, and keeps it.
    const std::uintmax_t ending = file->lacksLastLineEnd() ? 2 : 0;
    if (const std::uintmax_t besides = file->size() + ending - own; besides > LargestBesidesOwnKeys) {
        refused = {std::make_error_code(std::errc::file_too_large), besides, LargestBesidesOwnKeys};
        return std::nullopt;
    }
    return file;
}

std::ostream& Say()
{
    return std::cerr << platform::programFile().filename().native() << ": ";
}

/// The file as it is now, for a save: what somebody changed since it was read or written, and nothing when it cannot
/// be read again by `deadline`, which standard error then hears.
std::optional<IniFile> ReadAgain(IniFile::Deadline deadline, std::chrono::milliseconds timeLeft)
{
    IniFile::Refusal refused;
    auto file = ReadSettingsFile(refused, deadline);
    if (file)
        return file;
    const std::string why = refused.reason == std::errc::timed_out
                                ? "it could not be read again in the " +
                                      std::to_string(timeLeft.count() / ReadingShare) + " ms that the end had for it"
                                : RefusalReason(refused);
    Say() << "the settings file " << IniFileName().native()
          << " changed while the program ran, and stays as it was left, without the settings of this run: " << why
          << std::endl;
    return std::nullopt;
}

}  // namespace

std::filesystem::path IniFileName()
{
    return AppDir() / "KW47WIN.INI";
}

void IniLoadAll()
{
    // Before the reading: a change during it counts as one after it, and the end reads the file again.
    const auto stamp = StampOf(IniFileName());
    IniFile::Refusal refused;
    auto file = ReadSettingsFile(refused, IniFile::Deadline::max());
    Stored = file ? std::optional(StoredSettings{std::move(*file), stamp}) : std::nullopt;
    if (!Stored)
        Say() << "the settings file " << IniFileName().native()
              << " is neither used nor written: " << RefusalReason(refused) << std::endl;
    const IniFile none;
    for (const Section& section : Sections)
        section.read(Stored ? Stored->file : none);
}

void IniSaveAll(std::chrono::milliseconds timeLeft)
{
    if (!Stored)
        return;
    if (const auto stamp = StampOf(IniFileName()); stamp != Stored->stamp) {
        const auto now = std::chrono::steady_clock::now();
        const auto deadline = timeLeft == std::chrono::milliseconds::max()
                                  ? std::chrono::steady_clock::time_point::max()
                                  : now + std::max(timeLeft, std::chrono::milliseconds{0}) / ReadingShare;
        auto file = ReadAgain(deadline, timeLeft);
        if (!file)
            return;
        *Stored = {std::move(*file), stamp};
    }
    for (const Section& section : Sections)
        section.write(Stored->file);
    if (std::error_code reason; !Stored->file.save(IniFileName(), &reason)) {
        if (reason == std::errc::file_too_large)
            Say() << "the settings file " << IniFileName().native() << " is not written: with the settings of this run "
                  << "it would hold " << Stored->file.size() << " bytes, and at most " << IniFile::LargestSize
                  << " are written" << std::endl;
        else
            Say() << "the settings could not be written to " << IniFileName().native() << ": " << reason.message()
                  << std::endl;
        return;
    }
    Stored->stamp = StampOf(IniFileName());
}
