/*
 * Holds the records of all screen windows with the defaults for new ones, and offers the kind's
 * operations to the window dispatcher through ScKindOps. ScWinGet creates or reuses a window,
 * resets its record through ScInitWinData and binds its form. Access goes through ScRecord, which
 * throws for a window of another kind. Frames lie in consecutive slots from FirstFrame, but are
 * stepped through by positions relative to the newest. Changes of colour, palette or 4:3 flag go
 * into the record and the defaults together, so new windows take them over.
 */
#include "app/screens/screen_window.h"

#include "app/screens/screen_drawing.h"
#include "app/screens/screen_fitting.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_printing.h"
#include "app/services/day_number.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/windows/closing.h"
#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/dispatch.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "texts/screens.h"

#include <stdexcept>
#include <string>
#include <utility>

// Indexed by WinKindIndex, not by the window number; the extra element makes the highest index
// itself valid.
std::array<ScreenWindowRecord, WinKindMax(WindowKind::Screen) + 1> ScreenWindowTable;
ScreenSettings ScreenDefaults;

namespace {

constexpr std::string_view Section = "Screen";

bool IsScreenWindow(int window)
{
    return WinKind(window) == WindowKind::Screen;
}

std::string PenKey(int index)
{
    // Keys count from 1, so pen 0 is stored as ColPn1. Reading and writing share this function,
    // and a change here would lose the pens of existing settings files.
    return "ColPn" + std::to_string(index + 1);
}

/// Of a record or of the defaults; null for a slot that does not exist. The pens are taken first, and the switch names
/// every other slot without a default, so that the build names a new one: one put among the pens, where it would take a
/// pen's number, as well as one after them.
template <typename Colors>
Color* ColorInSlot(Colors& colors, int slot)
{
    // The slot's distance from the first pen slot is the pen's index: ScFirstPenSlot + 2 gives
    // ColPn[2].
    if (slot >= ScFirstPenSlot && slot <= ScLastPenSlot)
        return &colors.ColPn[slot - ScFirstPenSlot];
    // The range is checked before the cast, so the switch sees only numbers that belong to the
    // enumeration.
    if (slot < ScBackSlot || slot >= ScColorSlotCount)
        return nullptr;
    switch (static_cast<ScColorSlot>(slot)) {
    case ScBackSlot:
        return &colors.ColBg;
    case ScForeSlot:
        return &colors.ColFg;
    case ScMiddleSlot:
        return &colors.ColMg;
    case ScTextSlot:
        return &colors.ColTx;
    case ScFirstPenSlot:
    case ScLastPenSlot:
    case ScColorSlotCount:
        break;
    }
    return nullptr;
}

// The source is either a record or the defaults, which share these member names. What is not
// listed here, such as TextPen or PaletteCount, starts anew when a window is reset.
template <typename Source>
void TakeAppearance(ScreenWindowRecord& record, const Source& source)
{
    record.ColBg = source.ColBg;
    record.ColMg = source.ColMg;
    record.ColFg = source.ColFg;
    record.ColTx = source.ColTx;
    record.ColPn = source.ColPn;
    record.PalNr = source.PalNr;
    record.Ratio43 = source.Ratio43;
}

}  // namespace

const KindOps& ScKindOps()
{
    // The three tables are static because the returned reference and the pointers in ops must stay
    // valid after the call.
    static const PositionOps positions{.Count = ScFrameCount,
                                       .First = ScOldestFrameRel,
                                       .Last = ScNewestFrameRel,
                                       .Current = ScCurFrameRel,
                                       .StepTo = ScSetCurFrameRel};
    static const PictureOps picture{.DisplayWidth = ScDispWidth,
                                    .Ratio43 = ScGetRatio43,
                                    .DefaultRatio43 = [] { return ScreenDefaults.Ratio43; },
                                    .PaletteCount = [](int window) { return ScRecord(window).PaletteCount; },
                                    .Palette = [](int window) { return ScRecord(window).PalNr; },
                                    .SetPalette = ScSetPalNr,
                                    .ImageKind = ScGetImgKind,
                                    .TextPens = [](int window) { return ScRecord(window).TextPen; },
                                    .DetectColors = PicDetectColors};
    static const KindOps ops{
        .MakeForm = MakeDocumentForm<MfSc>,
        .GetWindow = [](int source, const WindowPlacement& placement) { return ScWinGet(source, placement); },
        .FreeData = ScFreeWinData,
        .Draw = ScDraw,
        .Fit = ScFitWindow,
        .Render = ScRenderToPb,
        .Print = ScPrint,
        .Preview = ScPreview,
        .ColorGet = ScGetColor,
        .ColorSet = ScSetColor,
        .CurveTime = ScGetDate,
        .IsVariant = ScIsPicture,
        .Positions = &positions,
        .Picture = &picture};
    return ops;
}

ScreenWindowRecord& ScRecord(int window)
{
    if (!IsScreenWindow(window))
        throw std::out_of_range("Window " + std::to_string(window) + " is no screen window.");
    return ScreenWindowTable[WinKindIndex(window)];
}

void ScReadIni(const IniFile& file)
{
    // A fresh object supplies the fallbacks, so a missing key gives the built-in value and not
    // whatever ScreenDefaults holds at the moment.
    const ScreenSettings standard;
    ScreenDefaults.ViewDescr = IniGetBool(file, Section, "ViewDescr", standard.ViewDescr);
    ScreenDefaults.ColBg = IniGetColor(file, Section, "ColBg", standard.ColBg);
    ScreenDefaults.ColFg = IniGetColor(file, Section, "ColFg", standard.ColFg);
    ScreenDefaults.ColMg = IniGetColor(file, Section, "ColMg", standard.ColMg);
    ScreenDefaults.ColTx = IniGetColor(file, Section, "ColTx", standard.ColTx);
    for (int pen = 0; pen < PlotPenCount; ++pen)
        ScreenDefaults.ColPn[pen] = IniGetColor(file, Section, PenKey(pen), standard.ColPn[pen]);
    ScreenDefaults.PalNr = IniGetInt(file, Section, "PalNr", standard.PalNr);
    ScreenDefaults.Ratio43 = IniGetBool(file, Section, "Ratio43", standard.Ratio43);
}

void ScWriteIni(IniFile& file)
{
    // Keys and section must match those in ScReadIni; a setting added to only one of the two
    // functions would not last from one run to the next.
    IniPutBool(file, Section, "ViewDescr", ScreenDefaults.ViewDescr);
    IniPutColor(file, Section, "ColBg", ScreenDefaults.ColBg);
    IniPutColor(file, Section, "ColFg", ScreenDefaults.ColFg);
    IniPutColor(file, Section, "ColMg", ScreenDefaults.ColMg);
    IniPutColor(file, Section, "ColTx", ScreenDefaults.ColTx);
    for (int pen = 0; pen < PlotPenCount; ++pen)
        IniPutColor(file, Section, PenKey(pen), ScreenDefaults.ColPn[pen]);
    IniPutInt(file, Section, "PalNr", ScreenDefaults.PalNr);
    IniPutBool(file, Section, "Ratio43", ScreenDefaults.Ratio43);
}

int ScWinGet(int source, const WindowPlacement& placement, bool reuse, int preferred, bool multiFrame)
{
    // Declared outside the try block, so that the handler can pass on the number of a window that
    // was already created when the exception came.
    WindowSlot slot;
    try {
        slot = WinCreate({.Kind = WindowKind::Screen,
                          .CurveType = source,
                          .Placement = placement,
                          .Reuse = reuse,
                          .Preferred = preferred,
                          .MultiCurve = multiFrame});
        if (slot.Window == 0)
            return 0;

        // The form of an overwritten window still has the size of a picture that may have had any shape.
        const bool resize =
            WinForm(slot.Window) && !(slot.Reused && ScGetImgKind(slot.Window) == ScreenImageKind::Instrument);
        // This replaces the record and with it the image kind, so the decision about resizing has
        // to be made before.
        ScInitWinData(slot.Window, slot.Reused);
        // Makes the form if there is none yet, before the placement is applied to the window.
        ScSelectForm(slot.Window);
        if (resize)
            WinApplyPlacement(slot.Window);
        return slot.Window;
    } catch (const std::exception& failure) {
        WinFailClose(slot.Window, "ScWinGet", failure);
        return 0;
    }
}

void ScInitWinData(int window, bool keepColors)
{
    // The old blocks must go while the record still holds their handles, because the assignment at
    // the end overwrites them. The colours are untouched by this and can still be read below.
    ScFreeWinData(window);
    ScreenWindowRecord& record = ScRecord(window);

    ScreenWindowRecord fresh;
    fresh.WindowNo = window;
    fresh.KindIndex = WinKindIndex(window);
    fresh.Date = DayNumberNow();
    if (keepColors) {
        TakeAppearance(fresh, record);
        // NoColor is what an earlier frame without a middle level has left behind. If it were
        // kept, a three-level screen read into this window would have no middle colour.
        if (fresh.ColMg == NoColor)
            fresh.ColMg = ScreenDefaults.ColMg;
    } else {
        TakeAppearance(fresh, ScreenDefaults);
        // A picture file starts in its own shape, whatever the default for instrument screens
        // says.
        if (WinCurveType(window) == PictureFileSource)
            fresh.Ratio43 = false;
    }
    record = std::move(fresh);
}

void ScFreeWinData(int window)
{
    // A window of another kind is passed over quietly, where ScRecord would throw. Only data
    // blocks are released: frame counters and colours stay until ScInitWinData replaces them.
    if (!IsScreenWindow(window))
        return;
    ScreenWindowRecord& record = ScRecord(window);
    GenElemsFree(record.FileData);
    GenElemsFree(record.PaletteBlock1);
    GenElemsFree(record.PaletteBlock2);
    for (ScreenFrame& frame : record.Frames)
        GenElemsFree(frame.ImageBlock);
}

ScreenImageKind ScGetImgKind(int window)
{
    return ScRecord(window).ImageKind;
}

void ScSetImgKind(ScreenImageKind kind, int window)
{
    ScRecord(window).ImageKind = kind;
    // A window can have its record before its form. Without this test, ScSelectForm would create
    // the form as a side effect.
    if (WinForm(window))
        ScSelectForm(window).updateHelpIds();
}

bool ScIsPicture(int window)
{
    // The kind is tested first, so this gives false for other windows instead of throwing.
    return IsScreenWindow(window) && ScGetImgKind(window) == ScreenImageKind::Picture;
}

float ScPicAspect(int window)
{
    const platform::DeviceContext& picture = ScSelectForm(window).PbDefGraph;
    // The casts keep the fraction: 320 by 240 gives about 1.33, where whole numbers would give 1.
    // The picture must already have a size, since its height is the divisor.
    return static_cast<float>(picture.width()) / static_cast<float>(picture.height());
}

double ScGetDate(int window)
{
    const ScreenWindowRecord& record = ScRecord(window);
    // Only instrument screens have a date for each frame; plots, picture files and a current slot
    // outside the array fall back to the window's date.
    const bool hasFrame =
        record.ImageKind == ScreenImageKind::Instrument && record.CurFrame >= 0 && record.CurFrame < MaxScreenFrames;
    return hasFrame ? record.Frames[record.CurFrame].Date : record.Date;
}

int ScFirstFrame(int window)
{
    return ScRecord(window).FirstFrame;
}

int ScCurFrame(int window)
{
    return ScRecord(window).CurFrame;
}

int ScLastFrame(int window)
{
    // With FirstFrame 5 and three frames the last slot is 7. With no frames it lies one before the
    // first, so ScSlotInUse accepts no slot.
    return ScFirstFrame(window) + ScFrameCount(window) - 1;
}

int ScSlotToRel(int slot, int window)
{
    // The newest frame is 0 and older ones are negative: with slots 5 to 7 in use, slot 5 becomes
    // -2. ScRelToSlot is the exact inverse.
    return slot - ScLastFrame(window);
}

int ScRelToSlot(int relative, int window)
{
    return relative + ScLastFrame(window);
}

bool ScSlotInUse(int slot, int window)
{
    return IsScreenWindow(window) && slot >= ScFirstFrame(window) && slot <= ScLastFrame(window);
}

int ScFrameCount(int window)
{
    return ScRecord(window).FrameCount;
}

int ScOldestFrameRel(int window)
{
    return ScSlotToRel(ScFirstFrame(window), window);
}

int ScNewestFrameRel(int window)
{
    return ScSlotToRel(ScLastFrame(window), window);
}

int ScCurFrameRel(int window)
{
    return ScSlotToRel(ScCurFrame(window), window);
}

StepResult ScSetCurFrameRel(int relative, int window)
{
    const int slot = ScRelToSlot(relative, window);
    if (!ScSlotInUse(slot, window))
        return StepResult::OutOfRange;
    // The exchange returns the previous slot, which tells a real step from a repeat. Nothing is
    // drawn here; the caller learns from the result whether the picture has changed.
    return std::exchange(ScRecord(window).CurFrame, slot) == slot ? StepResult::Unchanged : StepResult::Stepped;
}

Color ScGetColor(int window, int slot)
{
    const Color* color = ColorInSlot(ScRecord(window), slot);
    // An unknown slot reads as black, while ScSetColor ignores it.
    return color ? *color : Black;
}

void ScSetColor(Color color, int window, int slot, bool redraw)
{
    ScreenWindowRecord& record = ScRecord(window);
    // One check covers both assignments below, because ColorInSlot decides by the number alone and
    // the defaults have the same slots.
    if (!ColorInSlot(record, slot))
        return;
    *ColorInSlot(record, slot) = *ColorInSlot(ScreenDefaults, slot) = color;
    // Text follows the foreground, and also the pen that TextPen names. That number counts from 1,
    // with 0 for none: TextPen 2 belongs to the slot ScFirstPenSlot + 1.
    if (slot == ScForeSlot || (record.TextPen > 0 && slot == ScFirstPenSlot + record.TextPen - 1))
        record.ColTx = ScreenDefaults.ColTx = color;
    if (redraw)
        WinDraw(window, record.ImageKind == ScreenImageKind::Plot);
}

void ScSetPalNr(int palette, int window, bool redraw)
{
    ScRecord(window).PalNr = ScreenDefaults.PalNr = palette;
    if (redraw)
        WinDraw(window, false);
}

bool ScGetRatio43(int window)
{
    // The stored flag can be set while the window can't be stretched, so both are asked.
    return WinRatioAvail(window) && ScRecord(window).Ratio43;
}

void ScSetRatio43(bool stretched, int window)
{
    if (!IsScreenWindow(window))
        return;
    // Only "yes" depends on the window: "no" is kept everywhere, and becomes the default of new windows too.
    stretched = stretched && WinRatioAvail(window);
    // Compared with the stored flag and not with ScGetRatio43, so that a "no" also clears a flag
    // that is set but has no effect at present.
    if (stretched == ScRecord(window).Ratio43)
        return;
    ScRecord(window).Ratio43 = ScreenDefaults.Ratio43 = stretched;
    WinDraw(window, true);
}

void ScToggleRatio(int window)
{
    // Where the ratio is unavailable, the getter gives false and the request becomes "yes", which
    // ScSetRatio43 turns back into "no".
    ScSetRatio43(!ScGetRatio43(window), window);
}

void ScMenuRatio()
{
    ScToggleRatio(WinActiveGet());
    MnUpdateAll();
}

void ScColorDialog()
{
    // The active window must be a screen window, or ScRecord throws.
    const ScreenWindowRecord& record = ScRecord(WinActiveGet());
    // A recolourable picture goes on to the dialogs like a screen. There a palette count of 0, as
    // monochrome screens have, leads to the choice of single colours.
    if (record.ImageKind == ScreenImageKind::Picture && !record.Recolourable)
        MsgShowId(Text::MsgColorsFixed);
    else if (record.PaletteCount != 0)
        WinPaletteDialog();
    else
        WinColorDialog();
}
