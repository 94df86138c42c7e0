// Curves, the traces that show them, and the waveform windows that hold the traces.
#pragma once

#include "kw47/elements.h"
#include "kw47/gen.h"
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

// A sample is a 32-bit level. Three values are no measurement; every other is a real level, also the lowest.
inline constexpr std::int32_t LvlOverRange = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t LvlNoValue = std::numeric_limits<std::int32_t>::min() + 1;
inline constexpr std::int32_t LvlInvalid = std::numeric_limits<std::int32_t>::min() + 2;  ///< under range

constexpr bool LvlIsReal(std::int32_t level)
{
    return level != LvlOverRange && level != LvlNoValue && level != LvlInvalid;
}

inline constexpr int MaxCurveSamples = 1 << 24;
inline constexpr int TracesPerWindow = 8;
inline constexpr int CurvesPerTrace = 100;
inline constexpr int MaxZoomDepth = 10;

/// The steps that a scale takes. Instruments and files may bring other values.
enum class LadderKind { OneTwoFive = 1, OneTwoFour = 2, Time = 3 };

struct CurveBlock {
    int Count = 0;
    bool Hidden = false;        ///< does not count as a curve: the average of a pair
    bool AllValid = true;       ///< every level is real
    ElemBlock XIndexBlock = 0;  ///< the point of each level, ascending; without it level i belongs to point i
    ElemBlock LevelBlock = 0;
};

/// One waveform: a single curve, a minimum and a maximum curve, or these with a third between them. A copy shares the
/// blocks of the original, and only one of the two may free them.
struct WaveDataRecord {
    int Slot = 0;
    int Trace = 0;
    int SourceCode = 0;  ///< the instrument's, or 256 plus the code of a meter reading
    std::string Name;
    int OriginCode = 0;  ///< how the record came about: a source code, or 253, 254 and 256 for the kinds of file
    double Time = 0;     ///< day number
    bool TrendFlag = false;
    int SourceClass = 0;  ///< 0, 4, 8 or 16; with 4 and 8 all curves are always shown

    std::string YUnit;
    int LevelSpan = 0;  ///< the number of distinct levels, less one
    std::int32_t MaxLevel = 0;
    std::int32_t MinLevel = 0;
    std::int32_t MaxAnyLevel = 0;  ///< these two count over and under range too
    std::int32_t MinAnyLevel = 0;
    double YOffset = 0;         ///< the value of level 0
    std::string LevelUnitText;  ///< as the instrument or the file wrote it
    double LevelUnit = 0;
    int YExponent = 0;  ///< of the last significant digit of the level unit; may be `ExponentUnset`
    int YDigits = 0;    ///< the exponent of its first significant digit
    double YPerDiv = 0;
    double YReference = 0;  ///< what the colour instruments send with their scales
    double YCentre = 0;     ///< the value at the middle of the plot
    int YDivisions = 8;
    LadderKind YLadder = LadderKind::OneTwoFive;

    std::string XUnit;
    int SampleCount = 0;  ///< of points; a block may hold fewer levels
    double XOrigin = 0;   ///< the x of point 0
    std::string IntervalText;
    double SampleInterval = 0;
    int XExponent = 0;  ///< of the last significant digit of the interval; may be `ExponentUnset`
    int XDigits = 0;    ///< the exponent of its first significant decimal
    double XPerDiv = 0;
    double XStart = 0;  ///< the x at the left edge of the plot
    int XDivisions = 10;
    LadderKind XLadder = LadderKind::OneTwoFive;

    std::array<CurveBlock, 3> Blocks;
};

struct TraceZoomState {
    double XStart = 0;
    double XPerDiv = 0;
    double YCentre = 0;
    double YPerDiv = 0;
    bool Fit = false;
};

/// Shows one curve out of a short history, which lies in consecutive slots of the curve table.
struct TraceRecord {
    int Window = 0;  ///< 0 while the record is free
    int KindIndex = 0;
    int Index = 0;  ///< the trace's own number
    int Next = 0;   ///< in the window's list; 0 at its end
    int CurveCount = 0;
    int CurrentCurve = -1;
    int FirstCurve = -1;
    std::string Name;

    std::string YTitle;
    bool YTitleCustom = false;  ///< set by the user
    bool VertYLabel = false;
    std::string YUnit;  ///< as shown
    double YPerDiv = 0;
    double YCentre = 0;

    std::string XTitle;
    bool XTitleCustom = false;
    std::string XUnit;
    double XPerDiv = 0;  ///< this and the next are the same in all traces of a window
    double XStart = 0;
    bool FitPending = false;  ///< the x scale follows the data

    ::Color Color = Black;
    Rect YScaleRect;
    std::array<int, 4> TableX{};  ///< from the table's left edge: block, text, value and unit column
    int ZoomDepth = 0;
    std::array<TraceZoomState, MaxZoomDepth> ZoomState;  ///< the oldest first
};

/// The position of a cursor that has not been placed.
inline constexpr double CursorUnset = -1e20;

struct CursorRecord {
    bool Drawn = false;                    ///< its inverting marks are on the picture
    double Position = CursorUnset;         ///< an x value
    std::array<std::int32_t, 3> Levels{};  ///< of each block of the active curve
    int PixelX = 0;
    std::array<int, 3> PixelY{};
    ::Color Color = Black;
};

/// The fonts of a waveform window: for titles and scale texts, for table and readout, and for axis labels.
enum WaveFont { WaveGraphFont, WaveTableFont, WaveLabelFont, WaveFontCount };

struct WaveWindowRecord {
    int Window = 0;
    int KindIndex = 0;
    int ActiveTrace = 0;
    int FirstTrace = 0;
    bool MeterWindow = false;  ///< its curves are recorded meter readings
    Color BackColor = White;
    Color TextColor = Black;
    Color GridColor = Black;
    std::array<FontSpec, WaveFontCount> Fonts;
    bool ShowXGrid = false;
    bool ShowYGrid = false;
    bool ShowXTics = false;
    bool ShowYTics = false;
    bool AllYScales = false;   ///< every trace has a y scale, not only the active one
    bool SingleCurve = false;  ///< an envelope is shown by its middle or average curve
    Rect DrawRect;             ///< the whole picture
    int ScalesRight = 0;       ///< where the y scales end
    Rect GridRect;             ///< what values are converted to
    Rect PlotRect;             ///< what curves are clipped to
    int TableWidth = 0;        ///< 0 without a table
    Rect TableRect;
    std::array<CursorRecord, 2> Cursor;
    Rect ReadoutRect;
    int ReadoutLabelX = 0;  ///< these three count from the left of `ReadoutRect`
    int ReadoutColonX = 0;
    std::array<int, 8> ReadoutCols{};
    Rect MeterRect;  ///< the readings of a recorder window
    bool ScalesDone = false;
};
