// What a screen window holds: a copy of the instrument's display, a picture file or a plot. The image library draws
// from this record, and the window-stream library stores it.
#pragma once

#include "kw47/elements.h"
#include "platform/graphics.h"

#include <array>
#include <filesystem>
#include <string>

/// What the pixel values of a `KwImage` mean. Files hold these codes.
enum class ImageDepth {
    None = 0,
    TwoLevel = 1,    ///< 0 background, 2 foreground
    ThreeLevel = 2,  ///< 0 background, 1 middle, 2 foreground
    Palette = 8,     ///< indexes into the window's palette
};

/// Every instrument screen is this high, and a monochrome one as wide.
inline constexpr int ScreenImageHeight = 240;
inline constexpr int MonochromeScreenWidth = 240;
inline constexpr int ColorScreenWidth = 320;
/// The largest screen of any model, as a `KwImage` holds it.
inline constexpr int LargestScreenPixels = ColorScreenWidth * ScreenImageHeight;

/// A palette block holds this many `Color`s.
inline constexpr int PaletteSize = 256;

/// The raster form into which every screen format is converted.
struct KwImage {
    int Width = 0;
    int Height = 0;
    ImageDepth Depth = ImageDepth::None;
    double Date = 0;         ///< day number
    ElemBlock ImageBlock{};  ///< one byte for each pixel, row by row from the top; none in an empty frame slot
};

using ScreenFrame = KwImage;

inline constexpr int MaxScreenFrames = 100;

/// An instrument's plot of its screen is some tens of kilobytes, and no reply of an instrument is longer than this
/// (`MaxReplyLength`). The renderer goes over the whole text twice for each drawing, without letting events run,
/// which takes a fifth of a second for this many bytes. A longer file is not taken for a plot, nor a longer record of a
/// window stream, and none is written.
inline constexpr int LargestPlot = 1 << 20;
inline constexpr int PlotPenCount = 5;

enum class ScreenImageKind { Empty = -1, Picture = 0, Plot = 1, Instrument = 3 };

struct ScreenWindowRecord {
    int WindowNo = 0;
    int KindIndex = 0;
    int MemoryNo = 0;  ///< the instrument's screen memory; 0 is its actual screen
    double Date = 0;   ///< day number

    Color ColBg = White;
    Color ColMg = NoColor;  ///< `NoColor` when the picture has no middle level
    Color ColFg = Black;
    Color ColTx = Black;  ///< of the description
    /// How many pens a plot uses. The last of them, which draws the plot's lowest pen number, gives the text colour.
    int TextPen = 0;
    std::array<Color, PlotPenCount> ColPn{};  ///< pen 1 has index 0

    std::filesystem::path MetafilePath;  ///< the temporary file of the last `ImgHPGLtoMeta`
    double PlotWidth = 0;                ///< plotter units; 0 until the plot has been rendered
    double PlotHeight = 0;

    ScreenImageKind ImageKind = ScreenImageKind::Empty;
    bool Recolourable = false;  ///< a picture file of two or three colours
    ElemBlock FileData{};       ///< the text of a plot, at most `LargestPlot` bytes
    int FileDataLen = 0;
    bool Ratio43 = false;  ///< a square screen is shown stretched to 4:3

    // The frames in use are the `FrameCount` slots from `FirstFrame` on, oldest first.
    int FrameCount = 0;
    int CurFrame = 0;
    int FirstFrame = 0;
    std::array<ScreenFrame, MaxScreenFrames> Frames{};

    int PaletteCount = 0;  ///< 0 none, 1 the user may choose between both blocks, 2 `PalNr` is fixed
    int PalNr = 0;         ///< 0 selects the first block, 1 the second
    ElemBlock PaletteBlock1{};
    ElemBlock PaletteBlock2{};
};
