/*
 * Keeps the data behind setup windows and connects them to the general window code through a table
 * of operations. Each window has a record, found through its kind index and reset both when the
 * window is set up and when its data is freed. Colours and the visibility of the information box
 * start from shared defaults, which are read from and written to the settings file and follow
 * later choices. Whether a title field exists is worked out from the setup's bytes and then
 * remembered.
 */
#include "app/screens/setup/setup_window.h"

#include "app/link/setup_block.h"
#include "app/screens/setup/setup_drawing.h"
#include "app/screens/setup/setup_form.h"
#include "app/screens/setup/text_box.h"
#include "app/windows/closing.h"
#include "app/windows/dispatch.h"
#include "app/windows/kind_ops.h"

#include <stdexcept>

std::array<SetupWindowRecord, WinKindMax(WindowKind::Setup) + 1> SetupWindowTable;
SetupSettings SetupDefaults;

namespace {

constexpr std::string_view Section = "Setup";

constexpr int BackgroundSlot = 0;
constexpr int TextSlot = 3;

/// Of a record or of the defaults; null for a slot that does not exist.
template <typename Colors>
Color* ColorInSlot(Colors& colors, int slot)
{
    // Serves records and defaults alike, because both name these members the same. A slot
    // therefore exists in both or in neither.
    return slot == BackgroundSlot ? &colors.ColBg : slot == TextSlot ? &colors.ColText : nullptr;
}

bool SuHasSelection(int window)
{
    return SuSelectForm(window).TbSetup->textCursor().hasSelection();
}

bool SuCopyText(int window)
{
    // Without a selection the clipboard keeps its content, and the caller learns that nothing was
    // copied.
    if (!SuHasSelection(window))
        return false;
    SuSelectForm(window).TbSetup->copy();
    return true;
}

}  // namespace

const KindOps& SuKindOps()
{
    static const KindOps ops{
        .MakeForm = MakeDocumentForm<MfSu>,
        .GetWindow = SuWinGet,
        .FreeData = SuFreeWinData,
        .Draw = SuDraw,
        .Fit = SuFitWindow,
        .Render = [](int window, platform::DeviceContext& box, bool) { SuRenderToPb(window, box); },
        .Print = SuPrint,
        .Preview = SuPreview,
        .ColorGet = SuGetColor,
        .ColorSet = SuSetColor,
        .CurveTime = SuGetDate,
        .SetViewDbDefault = [](bool shown) { SetupDefaults.ViewDb = shown; },
        .CopySelectedText = SuCopyText};
    return ops;
}

SetupWindowRecord& SuRecord(int window)
{
    // A kind index only has a meaning within its own kind, so the kind is checked before the table
    // is indexed.
    if (WinKind(window) != WindowKind::Setup)
        throw std::out_of_range("Window " + std::to_string(window) + " is no setup window.");
    return SetupWindowTable[WinKindIndex(window)];
}

void SuReadIni(const IniFile& file)
{
    // The fallbacks are the initial values of the struct, not what SetupDefaults holds at the
    // moment; reading replaces all four settings.
    const SetupSettings standard;
    SetupDefaults = {.ViewDb = IniGetBool(file, Section, "ViewDb", standard.ViewDb),
                     .ViewDescr = IniGetBool(file, Section, "ViewDescr", standard.ViewDescr),
                     .ColBg = IniGetColor(file, Section, "ColBg", standard.ColBg),
                     .ColText = IniGetColor(file, Section, "ColText", standard.ColText)};
}

void SuWriteIni(IniFile& file)
{
    IniPutBool(file, Section, "ViewDb", SetupDefaults.ViewDb);
    IniPutBool(file, Section, "ViewDescr", SetupDefaults.ViewDescr);
    IniPutColor(file, Section, "ColBg", SetupDefaults.ColBg);
    IniPutColor(file, Section, "ColText", SetupDefaults.ColText);
}

int SuWinGet(int memory, const WindowPlacement& placement)
{
    // Declared outside the try block, so that the handler knows which window to close; it is still
    // 0 if creation itself failed.
    int window = 0;
    try {
        window = WinCreate({.Kind = WindowKind::Setup, .CurveType = memory, .Placement = placement}).Window;
        if (window != 0) {
            SuInitWinData(window);
            // Called for its effect: a failure to load the form falls inside the try block, and
            // the new window is closed again.
            SuSelectForm(window);
        }
        return window;
    } catch (const std::exception& failure) {
        WinFailClose(window, "SuWinGet", failure);
        return 0;
    }
}

void SuInitWinData(int window)
{
    // The reset removes what an earlier window with the same index may have left. It also clears
    // WindowNo, so the fields are filled only afterwards.
    SuFreeWinData(window);
    SetupWindowRecord& record = SuRecord(window);
    record.WindowNo = window;
    record.KindIndex = WinKindIndex(window);
    record.ColBg = SetupDefaults.ColBg;
    record.ColText = SetupDefaults.ColText;
    WindowTable[window].ViewDb = SetupDefaults.ViewDb;
}

void SuFreeWinData(int window)
{
    SuRecord(window) = {};
}

void SuRefreshText(int window)
{
    if (WinKind(window) != WindowKind::Setup)
        return;
    SetupWindowRecord& record = SuRecord(window);
    // SuHasText() relies on this stored answer, so it must be refreshed after SetupBytes has
    // changed.
    record.HasText = InsSetupTitle(record.SetupBytes, WinModel(window)).has_value();
}

bool SuHasText(int window)
{
    const InstrumentType model = WinModel(window);
    // Models of the first group show a text whatever the bytes say, wide-screen models only with a
    // title field, and others none.
    return InsIs31x(model) || (InsIsWideScreen(model) && SuRecord(window).HasText);
}

double SuGetDate(int window)
{
    return SuRecord(window).Date;
}

Color SuGetColor(int window, int slot)
{
    const Color* color = ColorInSlot(SuRecord(window), slot);
    return color ? *color : Black;
}

void SuSetColor(Color color, int window, int slot, bool redraw)
{
    // For an unknown slot neither the record nor the defaults change, though a requested redraw
    // still takes place.
    if (Color* own = ColorInSlot(SuRecord(window), slot))
        *own = *ColorInSlot(SetupDefaults, slot) = color;
    if (redraw)
        WinDraw(window, false);
}
