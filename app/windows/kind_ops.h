// What each kind of window provides. The window layer reaches the kinds through these tables: each kind defines its
// function at the end of this header, for instance
//
//     const KindOps& SuKindOps()
//     {
//         static const KindOps ops{.MakeForm = MakeDocumentForm<MfSu>, .FreeData = SuFreeWinData, .Draw = SuDraw, ...};
//         return ops;
//     }
//
// Every procedure is called only for a window in use and of that kind. Entries are required unless called optional.
// Forms belong to the window layer: `WinBindForm` makes one and `WinClose` removes it.
#pragma once

#include "kw47/screen_record.h"
#include "kw47/text_id.h"
#include "kw47/wave_records.h"
#include "kw47/window_record.h"
#include "platform/graphics.h"

#include <string>
#include <string_view>
#include <vector>

class DocumentForm;

namespace platform {
class DeviceContext;
}

enum class StepResult { Stepped = 0, Unchanged = 1, OutOfRange = 2 };

/// For kinds that hold a sequence. The newest position is 0 and older ones are negative.
struct PositionOps {
    int (*Count)(int window) = nullptr;
    int (*First)(int window) = nullptr;
    int (*Last)(int window) = nullptr;
    int (*Current)(int window) = nullptr;
    /// Does not draw.
    StepResult (*StepTo)(int position, int window) = nullptr;
    /// Optional. Runs when the window, and its partner, have been drawn at the new position.
    void (*AfterStep)(int window) = nullptr;
};

/// Those of the active trace, in a waveform window.
struct GraphTitles {
    std::string Graph;
    std::string X;
    std::string Y;
    bool CustomX = false;  ///< typed by the user
    bool CustomY = false;
    bool VerticalY = false;

    bool operator==(const GraphTitles&) const = default;
};

/// A spectrum window's colours by slot: background, bars, grid, text and the two cursors.
inline constexpr int SpectrumColorSlots = 6;

/// A screen window's colours by slot, as `WinColorGet` numbers them: four of the picture, then one for each plot pen.
/// The numbers are fixed, so a new slot goes after the last pen's, before `ScColorSlotCount`. The screens' switch over
/// the slots has no default, so the build names one that it lacks.
enum ScColorSlot {
    ScBackSlot,
    ScForeSlot,
    ScMiddleSlot,
    ScTextSlot,
    ScFirstPenSlot,
    ScLastPenSlot = ScFirstPenSlot + PlotPenCount - 1,
    ScColorSlotCount
};

/// A waveform window's colours by slot: background, one for each trace in the window's order, grid, text and the two
/// cursors. `WvColorSlotCount` follows the last slot. The waveforms' switch over the slots has no default, so the build
/// names one that it lacks.
enum WvColorSlot {
    WvBackSlot,
    WvFirstTraceSlot,
    WvGridSlot = WvFirstTraceSlot + TracesPerWindow,
    WvTextSlot,
    WvCursor1Slot,
    WvCursor2Slot,
    WvColorSlotCount
};

/// `Count` follows the last flag, and is none.
enum class GridFlag { XGrid, YGrid, XTicks, YTicks, Count };
/// For tables by flag.
inline constexpr std::size_t GridFlagCount = static_cast<std::size_t>(GridFlag::Count);

/// For the kinds that draw a graph with axes.
struct GraphOps {
    /// In the coordinates of `PbGraph`.
    Rect (*PlotRect)(int window) = nullptr;

    /// `cursor` is 1 or 2, `direction` -1 or 1.
    void (*CursorStep)(int window, int cursor, int direction, bool big) = nullptr;
    /// For new windows of the kind.
    void (*SetCursorsDefault)(bool shown) = nullptr;

    GraphTitles (*Titles)(int window) = nullptr;
    // An empty text restores the default title.
    void (*SetGraphTitle)(std::string_view text, int window, bool redraw) = nullptr;
    void (*SetXTitle)(std::string_view text, int window, bool redraw) = nullptr;
    void (*SetYTitle)(std::string_view text, int window, bool redraw) = nullptr;
    /// Sets nothing but the flags that `Titles` reports as `CustomX` (of all traces) and `CustomY`.
    void (*SetCustomTitleFlags)(bool customX, bool customY, int window) = nullptr;
    void (*SetVertYLabel)(bool vertical, int window, bool redraw) = nullptr;

    // A spectrum is never asked for ticks. Setting a flag also makes it the kind's default.
    bool (*GridShown)(int window, GridFlag flag) = nullptr;
    void (*SetGridShown)(bool shown, int window, GridFlag flag, bool redraw) = nullptr;

    bool (*CanZoomIn)(int window) = nullptr;
    bool (*CanZoomOut)(int window) = nullptr;
    bool (*CanZoomReset)(int window) = nullptr;
    void (*ZoomIn)(int window) = nullptr;
    /// Undoes one step, or with `reset` all.
    void (*ZoomUndo)(int window, bool reset) = nullptr;

    /// Shows the scale dialog of `window`, which is the active one.
    void (*ScaleDialog)(int window) = nullptr;
};

/// For screens, whose picture the window layer sizes, describes and recolours.
struct PictureOps {
    /// The natural width of the picture. For 0, that of a screen of the connected model.
    int (*DisplayWidth)(int window) = nullptr;
    /// A square screen is shown stretched to 4:3.
    bool (*Ratio43)(int window) = nullptr;
    /// For new screen windows, which have no record yet.
    bool (*DefaultRatio43)() = nullptr;
    /// 0 none, 1 the user may choose between both blocks, 2 the palette is fixed.
    int (*PaletteCount)(int window) = nullptr;
    int (*Palette)(int window) = nullptr;
    void (*SetPalette)(int palette, int window, bool redraw) = nullptr;
    ScreenImageKind (*ImageKind)(int window) = nullptr;
    /// How many pens a plot uses.
    int (*TextPens)(int window) = nullptr;
    /// Takes the window's colours from its picture, after the picture has been recoloured.
    void (*DetectColors)(int window) = nullptr;
};

struct KindOps {
    /// `MakeDocumentForm<Form>`.
    DocumentForm* (*MakeForm)(int window) = nullptr;
    /// A new window of the kind for loaded data, or a refilled one; `curveType` tells where the data come from. 0 when
    /// there is none to be had; the user has been asked or told.
    int (*GetWindow)(int curveType, const WindowPlacement& placement) = nullptr;
    /// The window is being released. It is still in use, and may never have had a form.
    void (*FreeData)(int window) = nullptr;

    /// False when it failed. Also calls `DescrRefresh` and `WinRefreshCaption`.
    bool (*Draw)(int window, bool full) = nullptr;
    /// Optional. Lays the form out after a resize, and draws. Without it the graph fills what the description leaves.
    void (*Fit)(int window) = nullptr;
    /// Sizes `box` and draws the window into it: as shown, with its description (see `WinRenderShown`), or else the
    /// graph alone at its default size, where the kind has such a view.
    void (*Render)(int window, platform::DeviceContext& box, bool atDefaultSize) = nullptr;
    // Both draw the graph into the rectangle that they get from app/printing/print_picture.h for page item
    // `item`.
    void (*Print)(int window, int item, platform::DeviceContext& box) = nullptr;
    void (*Preview)(int window, int item, platform::DeviceContext& box) = nullptr;

    /// Slot 0 is the background; see dispatch.h for the others.
    Color (*ColorGet)(int window, int slot) = nullptr;
    /// Also makes it the kind's default.
    void (*ColorSet)(Color color, int window, int slot, bool redraw) = nullptr;

    /// The day number of what is shown.
    double (*CurveTime)(int window) = nullptr;

    /// Optional. There is nothing worth saving: no trace, or an error in place of a spectrum.
    bool (*IsEmpty)(int window) = nullptr;
    /// Optional. The window is the kind's variant with its own title and icon: a recording of meter readings among the
    /// waveforms, a picture file among the screens.
    bool (*IsVariant)(int window) = nullptr;
    /// Waveforms only. For each trace in order, the source code of its first curve; -1 when it has no curve.
    std::vector<int> (*TraceSources)(int window) = nullptr;
    /// For the kinds with a data table: whether new windows show it.
    void (*SetViewDbDefault)(bool shown) = nullptr;
    /// Optional. If text is selected in the graph, copies it and returns true; no picture is copied then.
    bool (*CopySelectedText)(int window) = nullptr;

    const PositionOps* Positions = nullptr;  ///< waveforms and screens
    const GraphOps* Graph = nullptr;         ///< waveforms and spectra
    const PictureOps* Picture = nullptr;     ///< screens
};

const KindOps& WvKindOps();
const KindOps& SpKindOps();
const KindOps& ScKindOps();
const KindOps& SuKindOps();

// The tables of a window; null when it is not in use, or its kind has no such table.

const KindOps* WinOps(int window);
const PositionOps* WinPositionOps(int window);
const GraphOps* WinGraphOps(int window);
const PictureOps* WinPictureOps(int window);
