// The three records of a spectrum window: what was computed, what is shown of it, and where.
#pragma once

#include "kw47/elements.h"
#include "kw47/wave_records.h"
#include "platform/graphics.h"

#include <array>
#include <string>

/// The values are those of the program's result codes.
enum class SpError {
    None = 0,
    NoFundamental = 17,  ///< or less than one period of it
    Failed = 18,
    TooManyPeriods = 19,
    NoSamples = 20,
    SpecialLevels = 21,
    OutOfMemory = 23,
};

/// The distortion of a spectrum without a fundamental.
inline constexpr double ThdUndefined = 9999999;

/// Owns its blocks and those of its curve.
struct SpDataRecord {
    WaveDataRecord Curve;  ///< a copy of the source
    int Periods = 1;       ///< whole periods analysed; harmonic h is line h * Periods
    double Fundamental = 0;
    double LineSpacing = 0;
    int Lines = 0;  ///< the highest line

    // Doubles. Line 0 is the signed mean, the others are RMS values.
    ElemBlock ReBlock = 0;
    ElemBlock ImBlock = 0;
    ElemBlock MagBlock = 0;

    double Rms = 0;
    double KFactor = 0;
    double ThdRms = 0;   ///< percent of all harmonics
    double ThdFund = 0;  ///< percent of the fundamental
    SpError ErrorCode = SpError::None;
};

/// The first two are relative to the largest bar. `Count` follows the last mode, and is none.
enum class SpYMode { Percent = 0, Decibel = 1, Rms = 2, Peak = 3, Count };
/// `Count` follows the last mode, and is none.
enum class SpXMode { BarNumber = 0, Frequency = 1, Count };

/// The last of each, for readers that bound the mode they take.
inline constexpr SpYMode SpLastYMode = static_cast<SpYMode>(static_cast<int>(SpYMode::Count) - 1);
inline constexpr SpXMode SpLastXMode = static_cast<SpXMode>(static_cast<int>(SpXMode::Count) - 1);

struct SpZoomState {
    int FirstBar = 0;
    int LastBar = 0;

    bool operator==(const SpZoomState&) const = default;
};

/// For a maximum, a bar, a frequency and the fundamental, 0 means automatic.
struct SpViewRecord {
    int Window = 0;
    int KindIndex = 0;
    std::string GraphTitle;
    int SourceTrace = 0;  ///< 0 once the spectrum lives on its own

    std::string YTitle;
    bool YTitleCustom = false;  ///< set by the user
    bool VertYLabel = false;
    std::string YUnitText;
    SpYMode YMode = SpYMode::Percent;
    double YMaxV = 0;
    double YMaxVrms = 0;
    double YMaxDb = 0;
    double YMaxPerc = 0;

    std::string XTitle;
    bool XTitleCustom = false;
    std::string XUnitText;
    SpXMode XMode = SpXMode::Frequency;
    int FirstBar = 0;
    int LastBar = 0;
    double FirstFreq = 0;
    double LastFreq = 0;
    int BarsShown = 0;  ///< as last drawn

    double FixedFundamental = 0;
    bool SpectrumType = true;  ///< a bar for each harmonic, rather than for each line
    Color BarColour = RgbColor(0, 0, 255);
    int ZoomDepth = 0;
    std::array<SpZoomState, MaxZoomDepth> ZoomHistory;  ///< the oldest first

    bool operator==(const SpViewRecord&) const = default;
};

inline constexpr int SpBarUnset = -1;

struct SpCursorRecord {
    bool Drawn = false;  ///< its inverting marks are on the picture
    int Bar = SpBarUnset;
    int X = 0;
    int Y = 0;  ///< the top of its bar
    Color Colour = RgbColor(255, 0, 0);
};

/// From the left edge of a table.
struct SpTableColumns {
    int Label = 0;
    int Separator = 0;
    int Value = 0;  ///< where the whole part ends
    int Unit = 0;
};

struct SpFonts {
    FontSpec Graph;
    FontSpec Table;
    FontSpec YScale;
    FontSpec XScale;
};

/// Colours, grid flags and the cursors' bars are state; the rest is worked out by each full drawing.
struct SpLayoutRecord {
    int Window = 0;
    int KindIndex = 0;
    Color BackColour = White;
    Color TextColour = Black;
    Color GridColour = RgbColor(192, 192, 192);
    Rect RenderRect;  ///< the whole picture
    Rect PlotRect;    ///< the bars
    SpFonts Fonts;
    int YLabelWidth = 0;
    int XLabelHeight = 0;
    bool ShowYGrid = true;
    bool ShowXGrid = false;
    int PanelWidth = 0;  ///< 0 without tables
    Rect HeaderRect;     ///< the results
    SpTableColumns HeaderCols;
    Rect CursorRect;  ///< the cursor readout
    SpTableColumns CursorCols;
    std::array<SpCursorRecord, 2> Cursors;
};
