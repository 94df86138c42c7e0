/*
 * Keeps the place for recorded transfers in `RecTarget` and saves the windows of each transfer
 * there as numbered files. The number is the series' count plus one, so saving has to come before
 * the count moves on. How many files a transfer gives depends on the windows it filled and on the
 * extension.
 */
#include "app/transfers/recording.h"

#include "app/files/file_helpers.h"
#include "app/files/save.h"
#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/link/sources.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/string_tools.h"
#include "texts/link.h"

#include <algorithm>
#include <vector>

RecordingTarget RecTarget;

namespace {

constexpr std::string_view Section = "Rec";

constexpr SaveKinds ScreenKinds = {.Picture = true, .Plot = true};
constexpr SaveKinds OneWindowKinds = {.Picture = true, .CurveText = true, .Plot = true};
constexpr SaveKinds DocumentOnly = {};

SaveResult save(std::span<const int> windows, SaveKinds allowed, const std::string& suffix = {})
{
    // With a count of 0, the suffix "A" and the extension "KWF", this gives "rec1A.KWF".
    const std::string name = "rec" + std::to_string(MultTrCount() + 1) + suffix + '.' + RecTarget.Extension;
    return FileSaveByExt(RecTarget.Folder / RecTarget.Name / name, allowed, windows, true);
}

}  // namespace

void RecReadIni(const IniFile& file)
{
    const std::filesystem::path folder = IniGetPath(file, Section, "Path", AppDir());
    const std::filesystem::path defaultName = platform::pathFromScreen(LangText(Text::RecDefaultName));
    const std::filesystem::path name = IniGetPath(file, Section, "Name", defaultName);
    // Only the last part of the stored name counts, so a folder within it cannot change the
    // target.
    RecSplitPath((folder.empty() ? AppDir() : folder) / name.filename());
}

void RecWriteIni(IniFile& file)
{
    IniPutPath(file, Section, "Path", RecTarget.Folder);
    IniPutPath(file, Section, "Name", RecTarget.Name.native() + '.' + RecTarget.Extension);
}

void RecSplitPath(const std::filesystem::path& path)
{
    // An empty path leaves the target as it was.
    if (!path.empty())
        RecTarget = {StrDirWithSlash(path.parent_path()), path.stem(), FileExtension(path)};
}

bool RecNameOk(const std::filesystem::path& name)
{
    return FileNameValid(name);
}

bool RecSaveScreen(int window)
{
    return save(std::span(&window, 1), ScreenKinds) == SaveResult::Saved;
}

bool RecSaveWaves(std::span<const RecordedWave> waves)
{
    std::vector<int> windows;
    for (const RecordedWave& wave : waves) {
        // Waves that share a window are saved once, and a window number of 0 or less is passed
        // over.
        if (wave.Window > 0 && std::ranges::find(windows, wave.Window) == windows.end())
            windows.push_back(wave.Window);
    }
    if (windows.empty())
        return false;
    // Several windows go into one file only as KWF. Otherwise each gets its own file, which needs
    // a suffix to keep the names apart.
    if (windows.size() == 1 || RecTarget.Extension == "KWF")
        return save(windows, windows.size() == 1 ? OneWindowKinds : DocumentOnly) == SaveResult::Saved;

    // Stops at the first file that is not saved; those written before it remain. A window with
    // several waves is named after the first of them.
    return std::ranges::all_of(windows, [&](const int& window) {
        const int source = std::ranges::find(waves, window, &RecordedWave::Window)->Source;
        return save(std::span(&window, 1), OneWindowKinds, RecItemSuffix(source)) == SaveResult::Saved;
    });
}

std::string RecItemSuffix(int source)
{
    if (source >= MathSource)
        return 'M' + std::to_string(source - MathSource + 1);

    // Behind the input's letter: nothing, or its trend plot, its second trace or its reference.
    const std::string groupMarks[] = {"", InsIs31x(ConnectedType) ? "N" : "T", "X", "R"};
    // Four groups of four sources. Source 5 gives the letter 'B' and mark 1: "BN" on a 31x, "BT"
    // on others.
    static_assert(std::extent_v<decltype(groupMarks)> == MathSource / TrendSource);
    return static_cast<char>('A' + source % 4) + groupMarks[source / 4];
}
