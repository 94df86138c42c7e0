// kw47kws: window streams, which hold screen and setup windows; see docs/file-formats.md. A stream has one section of
// records for each window. With an empty name it is the current section of an open container.
//
// The record functions work on the stream's current section, and only the last section can get new records.
#pragma once

#include "kw47/export.h"
#include "kw47/kw_file.h"
#include "kw47/screen_record.h"
#include "kw47/window_record.h"
#include "platform/bytes.h"
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
class DeviceContext;
}

enum class KwsStatus {
    Refused = -1,  ///< an unknown kind of section, or no memory for the caller's block
    Success = 0,
    NotOpened = 1,
    ReadError = 2,
    WriteError = 3,
    SeekError = 4,
    BadFormat = 20,
    OutOfMemory = 30,
    Absent = 600,  ///< no such section or record, which need not be a fault
    NotAppended = 601,
    OtherLength = 602,  ///< the record is there already, and cannot change its size
    NoSections = 603,   ///< for callers that expect some
};

enum class KwsSection { None = 0, Screen = 1, Picture = 2, Setup = 3 };

/// In place of the index of a section.
inline constexpr int KwsLastSection = 0x7FFF;

// The stream.

/// For reading only. The first section, if any, becomes current.
KW47_EXPORT(kws, KwsFileOpen, KwsStatus(KwFile& file, const std::filesystem::path& name));
KW47_EXPORT(kws, KwsFileCreate, KwsStatus(KwFile& file, const std::filesystem::path& name));
/// Due after the last section.
KW47_EXPORT(kws, KwsEofCreate, KwsStatus(KwFile& file));
/// 0, or -1 when closing failed.
KW47_EXPORT(kws, KwsFileClose, int(KwFile& file, const std::filesystem::path& name));

/// Appends a section and makes it current.
KW47_EXPORT(kws, KwsSectCreate, KwsStatus(KwFile& file, KwsSection kind));
/// Counted from 0. `Absent` beyond the last, and `BadFormat` where the stream is cut short.
KW47_EXPORT(kws, KwsSectSeek, KwsStatus(KwFile& file, int index));
KW47_EXPORT(kws, KwsSectType, KwsSection(KwFile& file));

// Where the content came from.

KW47_EXPORT(kws, KwsSvProducer, KwsStatus(KwFile& file, int code));
KW47_EXPORT(kws, KwsSvInstrument, KwsStatus(KwFile& file, int model));
KW47_EXPORT(kws, KwsRdInstrument, KwsStatus(KwFile& file, int& model));
KW47_EXPORT(kws, KwsSvSource, KwsStatus(KwFile& file, int memory));
KW47_EXPORT(kws, KwsRdSource, KwsStatus(KwFile& file, int& memory));
KW47_EXPORT(kws, KwsSvDateTime, KwsStatus(KwFile& file, double dayNumber));
KW47_EXPORT(kws, KwsRdDateTime, KwsStatus(KwFile& file, double& dayNumber));

// What the window looked like.

/// Background and text; then the five pens of a plot, or the middle and foreground colours of a screen.
using KwsColors = std::array<Color, 7>;

/// Only 64 characters are kept.
KW47_EXPORT(kws, KwsSvCaption, KwsStatus(KwFile& file, std::string_view caption));
KW47_EXPORT(kws, KwsRdCaption, KwsStatus(KwFile& file, std::string& caption));
KW47_EXPORT(kws, KwsSvColors, KwsStatus(KwFile& file, const KwsColors& colors));
KW47_EXPORT(kws, KwsRdColors, KwsStatus(KwFile& file, KwsColors& colors));
/// Count, number and blocks of the palettes. With a count of 0 the blocks on the other side stay as they are.
KW47_EXPORT(kws, KwsSvPalettes, KwsStatus(KwFile& file, const ScreenWindowRecord& screen));
KW47_EXPORT(kws, KwsRdPalettes, KwsStatus(KwFile& file, ScreenWindowRecord& screen));
KW47_EXPORT(kws, KwsSvWinPos, KwsStatus(KwFile& file, const WindowPlacement& placement));
KW47_EXPORT(kws, KwsRdWinPos, KwsStatus(KwFile& file, WindowPlacement& placement));
KW47_EXPORT(kws, KwsSvDescrOn, KwsStatus(KwFile& file, bool shown));
KW47_EXPORT(kws, KwsRdDescrOn, KwsStatus(KwFile& file, bool& shown));
KW47_EXPORT(kws, KwsSvDbOn, KwsStatus(KwFile& file, bool shown));
KW47_EXPORT(kws, KwsRdDbOn, KwsStatus(KwFile& file, bool& shown));
/// 0 normal, 1 minimised, 2 maximised.
KW47_EXPORT(kws, KwsSvWindowState, KwsStatus(KwFile& file, int state));
KW47_EXPORT(kws, KwsRdWindowState, KwsStatus(KwFile& file, int& state));
/// The frame that is shown, counted from the first. The caller checks it against the frames that it has read.
KW47_EXPORT(kws, KwsSvRgIdAct, KwsStatus(KwFile& file, int frame));
KW47_EXPORT(kws, KwsRdRgIdAct, KwsStatus(KwFile& file, int& frame));
KW47_EXPORT(kws, KwsSvRpLink, KwsStatus(KwFile& file, int linkId));
KW47_EXPORT(kws, KwsRdRpLink, KwsStatus(KwFile& file, int& linkId));

// The content. Frames are numbered from 0.

/// A description holds at most this many bytes; a longer text is cut.
inline constexpr int KwsLongestDescription = 1023;

/// The most bytes that a setup, and its text, may have in a stream: far above the 413 of the largest block of any
/// model.
inline constexpr int KwsLargestSetup = 16383;

KW47_EXPORT(kws, KwsSvDescription, KwsStatus(KwFile& file, std::string_view text));
KW47_EXPORT(kws, KwsRdDescription, KwsStatus(KwFile& file, std::string& text));

/// At most `LargestPlot` bytes: a longer plot is refused with `WriteError`.
KW47_EXPORT(kws, KwsSvHgl, KwsStatus(KwFile& file, ElemBlock plot, int length));
KW47_EXPORT(kws, KwsRdHgl, KwsStatus(KwFile& file, ElemBlock& plot, int& length));

/// Every call appends a frame.
KW47_EXPORT(kws, KwsSvKw, KwsStatus(KwFile& file, const KwImage& image));
KW47_EXPORT(kws, KwsRdKw, KwsStatus(KwFile& file, KwImage& image, int frame));

/// The two print passes in which old streams hold a frame.
KW47_EXPORT(kws, KwsRdEps1, KwsStatus(KwFile& file, ElemBlock& bands, int frame));
KW47_EXPORT(kws, KwsRdEps2, KwsStatus(KwFile& file, ElemBlock& bands, int frame));

KW47_EXPORT(kws, KwsSvSetup, KwsStatus(KwFile& file, ByteView setup, std::string_view userText));
KW47_EXPORT(kws, KwsRdSetup, KwsStatus(KwFile& file, ByteArray& setup, std::string& userText));

// A picture. Each scan line adds `step` to `progress`.

KW47_EXPORT(kws, KwsSavehDcToPcx,
            KwsStatus(KwFile& file, const platform::DeviceContext& picture, int width, int height, int step,
                      std::int32_t& progress));

/// The stream keeps the picture until `KwsLoadhDCFromMem` draws it, so that the caller can make room for it first.
KW47_EXPORT(kws, KwsLoadPcxToMem, KwsStatus(KwFile& file, int& width, int& height));
KW47_EXPORT(kws, KwsLoadhDCFromMem,
            KwsStatus(KwFile& file, platform::DeviceContext& picture, int step, std::int32_t& progress));

/// 0 when there is no readable picture.
KW47_EXPORT(kws, KwsRdImgHeight, int(KwFile& file));
