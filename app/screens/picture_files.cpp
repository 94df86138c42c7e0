/*
 * Loads picture and plot files into screen windows and saves windows to such files. Both ways of
 * opening read the file completely before they ask for a window, then set the image kind, store
 * the data and draw. Saving runs through SaveFirstWindow, which hands the window to a writer.
 * Bitmaps and PCX files are rendered into a box of their own first, whereas a plot is written from
 * the data kept in the window's record.
 */
#include "app/screens/picture_files.h"

#include "app/screens/pcx_trailer.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/screen_fitting.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/day_number.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "kw47/gen.h"
#include "kw47/img.h"
#include "platform/numbers.h"
#include "platform/safe_file.h"
#include "texts/common.h"
#include "texts/screens.h"

#include <QBuffer>

#include <cstdlib>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int LongestSide = 32767;
/// A bitmap is read or written in one go, which counts as this much progress.
constexpr int BitmapSteps = 10;

// Returns false in every case, so that a caller can report and leave in one statement.
bool Fail(TextId message)
{
    MsgShowId(message);
    return false;
}

// A bitmap stored from the top row down has a negative height, so both signs are allowed. The
// lower bound is tested before std::abs, which is undefined for the smallest int.
bool HasSensibleSize(const ImgFileInfo& info)
{
    return info.Width >= 1 && info.Width <= LongestSide && info.Height != 0 && info.Height >= -LongestSide &&
           info.Height <= LongestSide && std::int64_t{info.Width} * std::abs(info.Height) <= LargestPicturePixels;
}

/// The toolkit takes a bitmap that ends early for good, and leaves the missing rows undefined.
bool HasAllRows(ByteView bitmap, const ImgFileInfo& info)
{
    constexpr int PixelOffsetField = 10;
    constexpr int BitCountField = 28;
    constexpr std::uint32_t Plain = 0;
    constexpr std::uint32_t BitFields = 3;

    platform::ByteReader in(bitmap);
    in.seek(BitCountField);
    // Rows are padded to whole groups of 4 bytes. A width of 5 at 24 bits has 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes.
    const std::int64_t rowBytes = (std::int64_t{info.Width} * in.u16() + 31) / 32 * 4;
    const std::uint32_t compression = in.u32();
    // The row length says nothing about compressed pixels, so their size is read from the field
    // that follows the compression.
    const std::int64_t pixelBytes =
        compression == Plain || compression == BitFields ? rowBytes * std::abs(info.Height) : in.u32();
    // The pixels need not follow the headers directly, so the count starts at the offset that the
    // file states.
    in.seek(PixelOffsetField);
    in.seek(in.u32());
    return in.has(pixelBytes);
}

// Both give a null image on failure.

QImage BmpLoad(const fs::path& path, const ImgFileInfo& info)
{
    const ProgressScope progress(BitmapSteps);
    // Its pixels at 32 bits, behind headers and a palette of 256 colours at the most; anything longer is no bitmap.
    constexpr std::int64_t LargestFile = 4 * LargestPicturePixels + (1 << 20);
    const std::optional<ByteArray> bitmap = platform::readFile(path, LargestFile);
    if (!bitmap || !HasAllRows(*bitmap, info))
        return {};
    // Naming the format makes Qt read the data as a bitmap instead of guessing from its content.
    QImage picture = QImage::fromData(QByteArrayView(*bitmap), "BMP");
    ProgrAdd(BitmapSteps);
    return picture;
}

// The decoded picture passes from ImgPcxToMem to ImgMemToDc inside the library, without a handle,
// so the two calls belong together. Progress is counted in rows.
QImage PcxLoad(const fs::path& path)
{
    int width = 0;
    int height = 0;
    if (ImgPcxToMem(path, width, height) != PcxResult::Ok)
        return {};
    const ProgressScope progress(height);
    platform::DeviceContext picture(width, height);
    ImgMemToDc(picture, 1, ProgrDoneCounter());
    return picture.image();
}

// The header is checked before any pixels are decoded, so a file of the other kind or of an absurd
// size costs no memory for a picture.
QImage LoadPicture(const fs::path& path, PictureKind kind)
{
    ImgFileInfo info;
    if (ImgGetFileInfo(path, info) != ProbeResult::Known || info.Kind != kind || !HasSensibleSize(info))
        return {};
    return kind == PictureKind::Bmp ? BmpLoad(path, info) : PcxLoad(path);
}

void PcxDescExtr(const fs::path& path, int window)
{
    // A file that cannot be read a second time counts as one without a trailer, and the picture
    // opens without a description.
    DescrFromText(window, ReadPcxTrailer(platform::readFile(path).value_or(ByteArray())));
    WindowRecord& record = WindowTable[window];
    // Only blank lines at the end are dropped. From "A", "", "B" and " " the first three remain.
    while (record.DescrCount > 0 && StrTrim(record.Descr[record.DescrCount - 1]).empty())
        --record.DescrCount;
    record.DescrVisible = record.DescrCount > 0;
    DescrShowStored(window);

    // Such pictures come with a border line, which is no part of the screen.
    platform::DeviceContext& picture = ScSelectForm(window).PbDefGraph;
    // The pixel just inside the corner supplies the colour that is painted over the outermost
    // ring.
    if (const Color inside = picture.pixel(1, 1); inside != NoColor) {
        picture.setForeColor(inside);
        picture.frameRect(picture.bounds());
    }
}

bool PicOpen(const fs::path& path, PictureKind kind)
{
    if (!LibCheck(Library::Img))
        return false;
    // The picture comes first, so that no window is overwritten for a damaged file.
    const QImage picture = LoadPicture(path, kind);
    if (picture.isNull())
        return Fail(kind == PictureKind::Bmp ? Text::MsgBmpUnreadable : Text::MsgPcxUnreadable);

    const int window = ScWinGet(PictureFileSource, {.GraphWidth = picture.width(), .GraphHeight = picture.height()});
    if (window == 0)
        return false;
    // The kind must be set before WinDrawNew, because drawing chooses its method by it.
    ScSetImgKind(ScreenImageKind::Picture, window);
    PicFileDate(window, path);
    const BusyStatus busy(Text::BusyLoadingWindow, WinCaptionText(window));
    MfSc& form = ScSelectForm(window);
    // The drawing copies this stored picture to the visible one, so it must be in place first.
    form.PbDefGraph.setImage(picture);
    WinSetState(WindowState::Normal, window, true);
    if (kind == PictureKind::Pcx)
        PcxDescExtr(path, window);

    if (!WinDrawNew(window))
        return false;
    // The window cannot be as narrow as a picture of a few pixels, so the picture grows in its own shape.
    if (picture.width() < form.leastClientWidth())
        ScFitWindow(window);
    // Comes after PcxDescExtr has painted over the border line, whose colour would otherwise be
    // counted.
    PicDetectColors(window);
    WinBringToFront(window);
    return true;
}

// The bitmap is encoded in memory first, and the file is replaced only if that succeeded.
bool BmpSavePb(const platform::DeviceContext& box, const fs::path& path)
{
    const ProgressScope progress(BitmapSteps);
    QBuffer bitmap;
    const bool written =
        box.image().save(&bitmap, "BMP") && platform::replaceFile(path, platform::asBytes(bitmap.data().toStdString()));
    ProgrAdd(BitmapSteps);
    return written;
}

bool PcxSavePb(const platform::DeviceContext& box, const fs::path& path)
{
    const ProgressScope progress(box.height());
    return ImgDcToPcx(path, box, box.width(), box.height(), 1, ProgrDoneCounter()) == PcxResult::Ok;
}

// The steps form one chain: commit is reached only after the library has written the plot, and an
// earlier failure skips it.
bool WritePlot(const ScreenWindowRecord& record, const fs::path& path)
{
    platform::ReplacementFile file(path);
    std::error_code error;
    // The library insists on making the file itself.
    return file.created() && fs::remove(file.path(), error) &&
           ImgHPGLtoFile(file.path(), record.FileData, record.FileDataLen) == PlotResult::Ok && file.commit();
}

platform::DeviceContext Rendered(int window, bool fullSize)
{
    platform::DeviceContext box;
    WinRender(window, box, fullSize);
    return box;
}

// `write` gets the window number and returns whether the file was written. Windows after the first
// are ignored, and an empty list gives false without a message.
template <typename Write>
bool SaveFirstWindow(std::span<const int> windows, TextId failureMessage, Write write)
{
    if (windows.empty())
        return false;
    const int window = windows.front();
    const BusyStatus busy(Text::BusySavingWindow, WinStatusName(window));
    if (!write(window))
        return Fail(failureMessage);
    WinSetModified(false, window);
    return true;
}

}  // namespace

bool BmpOpen(const fs::path& path)
{
    return PicOpen(path, PictureKind::Bmp);
}

bool PcxOpen(const fs::path& path)
{
    return PicOpen(path, PictureKind::Pcx);
}

bool HglOpen(const fs::path& path)
{
    if (!LibCheck(Library::Img))
        return false;
    std::error_code error;
    // A size beyond the range of int is held at its limit and so fails the test against
    // LargestPlot, instead of wrapping to a small number. After an error file_size returns its
    // largest value, so the failure is not taken for an empty file.
    const int length = platform::saturate(fs::file_size(path, error));
    if (length == 0)
        return false;
    // Owns the memory until it is handed to the window, so the early returns below need no
    // clean-up.
    ScopedBlock plot;
    if (error || length > LargestPlot || GenElemsAlloc(plot.handle(), length, 1, false) != 0 ||
        GenLdFile(plot.handle(), path, length) != LoadStatus::Ok)
        return Fail(Text::MsgPlotUnreadable);

    const int window = ScWinGet(0, WinDefaultPlacement(WindowKind::Screen));
    if (window == 0)
        return false;
    ScSetImgKind(ScreenImageKind::Plot, window);
    PicFileDate(window, path);
    const BusyStatus busy(Text::BusyLoadingWindow, WinCaptionText(window));
    ScreenWindowRecord& record = ScRecord(window);
    // The window takes over the new block, while whatever block its record held before goes to
    // `plot` and is released with it.
    std::swap(record.FileData, plot.handle());
    record.FileDataLen = length;

    // The record already owns the plot at this point, so closing the window also disposes of it.
    if (!WinDrawNew(window)) {
        WinClose(window);
        return Fail(Text::MsgPlotNotDrawn);
    }
    WinBringToFront(window);
    return true;
}

// Qt writes the bitmap, so this needs no check for the picture library, unlike the other two
// formats.
bool BmpSaveWin(const fs::path& path, std::span<const int> windows, bool fullSize)
{
    return SaveFirstWindow(windows, Text::MsgBmpNotWritten,
                           [&](int window) { return BmpSavePb(Rendered(window, fullSize), path); });
}

bool PcxSaveWin(const fs::path& path, std::span<const int> windows, bool fullSize)
{
    return LibCheck(Library::Img) && SaveFirstWindow(windows, Text::MsgPcxNotWritten, [&](int window) {
               return PcxSavePb(Rendered(window, fullSize), path);
           });
}

// Uses the screen record directly, so the first window must be a screen window that holds a plot.
bool HglSave(const fs::path& path, std::span<const int> windows)
{
    return LibCheck(Library::Img) && SaveFirstWindow(windows, Text::MsgPlotNotWritten,
                                                     [&](int window) { return WritePlot(ScRecord(window), path); });
}

void PicFileDate(int window, const fs::path& path)
{
    CalendarTime time;
    // A result of 0 means that the time was found. Windows of kinds other than screen and setup
    // are left undated.
    const double date = GenFileDateAndTime(path, time) == 0
                            ? CDTTD(time.Day, time.Month, time.Year, time.Hour, time.Minute, time.Second)
                            : DayNumberNow();
    if (WinKind(window) == WindowKind::Screen)
        ScRecord(window).Date = date;
    else if (WinKind(window) == WindowKind::Setup)
        SuRecord(window).Date = date;
}
