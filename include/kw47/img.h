// kw47img: converts the instruments' screen formats to one raster form and draws that, renders HPGL plots, and reads
// and writes picture files. It shows no messages. Blocks that are passed by reference belong to the caller, and are
// made or resized as needed.
#pragma once

#include "kw47/elements.h"
#include "kw47/export.h"
#include "kw47/pcx.h"
#include "kw47/screen_record.h"
#include "platform/bytes.h"
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// Screen formats. The caller knows the size from the format: see screen_record.h.

/// A printer stream is complete with this many bands of eight rows.
inline constexpr int EpsonBandCount = 30;

/// Returns the number of bands in the stream. Only `EpsonBandCount` leaves a block, of 7200 bytes.
KW47_EXPORT(img, ImgEpsonExtract, int(ByteView stream, ElemBlock& bands));
/// Makes the two-level pixels of one print pass; false without memory. Missing bytes count as blank.
KW47_EXPORT(img, ImgEpsBwToKw, bool(ElemBlock bands, ElemBlock& pixels));
/// Makes the three-level pixels of two passes. The result is always 0: only `pixels` tells of a failure.
KW47_EXPORT(img, ImgEpsBgwToKw, int(ElemBlock firstPass, ElemBlock secondPass, ElemBlock& pixels));

/// Returns the number of planes in the dump, 1 (two levels) or 2 (three); 0 on failure.
KW47_EXPORT(img, ImgCompToKw, int(ByteView dump, ElemBlock& pixels));

/// Returns the number of bytes consumed; 0 on failure, which frees all three blocks. `date` changes only when the
/// picture has a creation time.
KW47_EXPORT(img, ImgPngToKw,
            int(ByteView png, ElemBlock& pixels, ElemBlock& palette1, ElemBlock& palette2, double& date));
/// Converts a colour run-length record.
KW47_EXPORT(img, ImgRleToKw,
            bool(ByteView record, ElemBlock& pixels, ElemBlock& palette1, ElemBlock& palette2, double& date));

// Drawing and colours.

/// Draws the frame in `slot`, scaled by area averaging. Without a palette, the background is the colour that the
/// context has at (`width` / 4, `height` / 4). Draws nothing when the record lacks what it takes.
KW47_EXPORT(img, ImgKwToDC,
            void(platform::DeviceContext& context, int x, int y, int width, int height,
                 const ScreenWindowRecord& record, int slot));

using PictureColors = std::array<Color, 3>;

/// Collects the colours of the top left area in the order in which they appear, but with the commoner of the first two
/// first. Returns their number, or 4 for more than three.
KW47_EXPORT(img, ImgGetColors,
            int(const platform::DeviceContext& context, int width, int height, PictureColors& colors));

/// Where the top left area of `source` has the colour `from`, `target` gets the colour `to`.
KW47_EXPORT(img, ImgChangeColor,
            void(const platform::DeviceContext& source, platform::DeviceContext& target, int width, int height,
                 Color from, Color to));

// Picture files.

enum class PictureKind { Bmp = 1, Pcx = 2 };

struct ImgFileInfo {
    PictureKind Kind = PictureKind::Bmp;
    int Width = 0;
    int Height = 0;  ///< negative for a bitmap that is stored from the top down
};

enum class ProbeResult { Known = 0, Unknown = 1, CannotOpen = -1, TooShort = -2 };

/// Reports what the header says, unchecked.
KW47_EXPORT(img, ImgGetFileInfo, ProbeResult(const std::filesystem::path& path, ImgFileInfo& info));

/// Writes the top left area as a 24-bit PCX file. For `step` and `progress` see pcx.h.
KW47_EXPORT(img, ImgDcToPcx,
            PcxResult(const std::filesystem::path& path, const platform::DeviceContext& context, int width, int height,
                      int step, std::int32_t& progress));

// These come in pairs: the library keeps the image, so that the caller can size its context in between.
KW47_EXPORT(img, ImgPcxToMem, PcxResult(const std::filesystem::path& path, int& width, int& height));
KW47_EXPORT(img, ImgMemToDc, void(platform::DeviceContext& context, int step, std::int32_t& progress));

// Plots.

/// How a plot's labels are set, and how much room is left around it.
struct PlotSettings {
    int ExtraHeight = 0;      ///< per cent added to the character height that the plot asks for
    int ExtraWidth = 0;       ///< likewise
    bool WholeLabels = true;  ///< otherwise each character is placed by itself
    int Margin = 0;           ///< per cent of the plot's size
    int Weight = 400;
    std::string FaceName = {};  ///< empty for any font of fixed pitch
};

enum class PlotResult {
    Ok = 0,
    NoPen = 1,
    FileError = 2,  ///< also an empty plot
    NoMemory = 3,
    ShortWrite = 4,
    NoData = 7,
};

/// Renders `FileData` in the record's colours into a new temporary metafile, which the caller deletes. Sets
/// `MetafilePath`, `PlotWidth`, `PlotHeight` and `TextPen`. Unless `rotation` is 0, the pen colours are first rotated
/// towards the front by `rotation` less the number of pens used.
KW47_EXPORT(img, ImgHPGLtoMeta, PlotResult(ScreenWindowRecord& record, const PlotSettings& settings, int rotation));

/// Writes the first `length` bytes of a plot to a file that does not exist yet.
KW47_EXPORT(img, ImgHPGLtoFile, PlotResult(const std::filesystem::path& path, ElemBlock plot, int length));
