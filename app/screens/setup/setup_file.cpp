/*
 * Reads a setup file into memory, parses it and opens the result in a setup window. The parser
 * takes the fields strictly in file order: tag, version, identification, reserved bytes, memory
 * number, setup and name. The model is worked out from the identification before a window is
 * requested, so a file of an unknown model leaves no window behind. The record is filled before
 * the window is first drawn.
 */
#include "app/screens/setup/setup_file.h"

#include "app/link/models.h"
#include "app/screens/picture_files.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "kw47/kws.h"
#include "platform/safe_file.h"
#include "texts/setups.h"

#include <algorithm>

namespace {

constexpr std::string_view Tag = "SET_";
constexpr double Version = 1.0;
constexpr int ReservedBytes = 4;
constexpr std::size_t LongestName = 22;
/// Its identification, setup and name with 16-bit lengths, the setup no longer than a window stream holds.
constexpr std::size_t LargestFile = 4 + 8 + 2 + 0x7FFF + ReservedBytes + 2 + 2 + KwsLargestSetup + 2 + 0x7FFF;

std::optional<SetupFile> LoadSetupFile(const std::filesystem::path& path)
{
    constexpr int Steps = 10;
    const ProgressScope progress(Steps);
    const std::optional<ByteArray> bytes = platform::readFile(path, LargestFile);
    ProgrAdd(Steps);
    // An unreadable file and one that does not parse both end as nothing, so the caller has a
    // single message for them.
    return bytes ? ParseSetupFile(*bytes) : std::nullopt;
}

}  // namespace

std::optional<SetupFile> ParseSetupFile(ByteView bytes)
{
    platform::ByteReader in(bytes);
    if (in.takeText(std::ssize(Tag)) != Tag || in.f64() != Version)
        return std::nullopt;

    SetupFile file;
    file.Identification = in.takeText(in.i16());
    in.skip(ReservedBytes);
    // A negative memory number is read as 0.
    file.Memory = std::max<int>(in.i16(), 0);
    const std::int16_t length = in.i16();
    if (length > KwsLargestSetup)
        return std::nullopt;
    const ByteView setup = in.take(length);
    file.Setup.assign(setup.begin(), setup.end());
    // The whole stored name is read, but at most 22 characters are kept; a name of 30 loses its
    // last 8.
    file.Name = in.takeText(in.i16()).substr(0, LongestName);
    // The fields are not checked one by one; whether they could all be read is asked once, here at
    // the end.
    return in.ok() ? std::optional(std::move(file)) : std::nullopt;
}

bool SuRdFile(const std::filesystem::path& path)
{
    const BusyStatus busy(Text::BusyReadingSetupFile);
    const std::optional<SetupFile> file = LoadSetupFile(path);
    if (!file) {
        MsgShowId(Text::MsgSetupFileUnreadable);
        return false;
    }
    const InstrumentType model = InsTypeFromId(file->Identification);
    if (model == InstrumentType::Unknown) {
        MsgShowId(Text::MsgSetupFileUnknownModel);
        return false;
    }

    const int window = SuWinGet(file->Memory, WinDefaultPlacement(WindowKind::Setup));
    if (window == 0)
        return false;
    WinModelSet(model, window);
    PicFileDate(window, path);
    SetupWindowRecord& record = SuRecord(window);
    record.MemoryNo = file->Memory;
    record.SetupBytes = file->Setup;
    record.UserText = file->Name;
    SuRefreshText(window);

    if (!WinDrawNew(window))
        return false;
    WinBringToFront(window);
    return true;
}
