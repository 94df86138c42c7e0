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

/// The file as it was read at the start, which each save writes back with the settings of the run: so the end, which
/// may have little time, reads nothing. Nothing when the file was refused, which is then never written.
std::optional<IniFile> StoredFile = IniFile();

/// Why the file is neither used nor written.
std::string RefusalReason(const IniFile::Refusal& refused)
{
    if (refused.reason != std::errc::file_too_large)
        return refused.reason.message();
    return "it holds " + std::to_string(refused.size) + " bytes, and at most " + std::to_string(IniFile::LargestSize) +
           " are read";
}

}  // namespace

std::filesystem::path IniFileName()
{
    return AppDir() / "KW47WIN.INI";
}

void IniLoadAll()
{
    IniFile::Refusal refused;
    StoredFile = IniFile::read(IniFileName(), refused);
    if (!StoredFile)
        std::cerr << platform::programFile().filename().native() << ": the settings file " << IniFileName().native()
                  << " is neither used nor written: " << RefusalReason(refused) << std::endl;
    const IniFile none;
    for (const Section& section : Sections)
        section.read(StoredFile ? *StoredFile : none);
}

void IniSaveAll()
{
    if (!StoredFile)
        return;
    for (const Section& section : Sections)
        section.write(*StoredFile);
    if (std::error_code reason; !StoredFile->save(IniFileName(), &reason))
        std::cerr << platform::programFile().filename().native() << ": the settings could not be written to "
                  << IniFileName().native() << ": " << reason.message() << std::endl;
}
