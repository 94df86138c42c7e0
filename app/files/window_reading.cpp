/*
 * Loads a stream of screen, picture and setup sections, each into a window of its own. KwsLoad
 * goes through the stream twice: KwsSizeSections adds up the progress units, then KwsLoadSections
 * makes the windows and fills them through a SectionReader. Seeking a section makes it the current
 * one in the file record, and the reads that follow refer to it, so the seek has to come first.
 * The first failure ends the load, but windows finished before it stay open.
 */
#include "app/files/file_helpers.h"
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/files/window_stream.h"
#include "app/screens/picture_files.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/drawing.h"
#include "app/services/library_check.h"
#include "app/services/progress.h"
#include "app/windows/captions.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "kw47/img.h"
#include "texts/common.h"
#include "texts/files.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

/// Reads the records of the current section into a new window. A record that is absent leaves the window's default.
/// After any other failure nothing more is read, and `status` tells the first: each record that a section lacks is
/// looked for through all of it, which takes a while in a damaged one of hundreds of megabytes.
class SectionReader {
public:
    // The record is the entry in the window table, not a copy, so values reach the window as they
    // are read. A failed section leaves it half filled until LoadWindow closes it.
    SectionReader(KwFile& file, int window) : m_file(file), m_window(window), m_record(WindowTable[window]) {}

    KwsStatus status() const { return m_status; }

    void readScreen()
    {
        ScreenWindowRecord& screen = ScRecord(m_window);
        readOrigin(screen.MemoryNo, screen.Date);
        // A plot record decides the kind of the section. Without one the section must hold frames,
        // or readFrames makes it fail.
        const bool isPlot = found(KwsRdHgl, screen.FileData, screen.FileDataLen);
        ScSetImgKind(isPlot ? ScreenImageKind::Plot : ScreenImageKind::Instrument, m_window);
        if (!isPlot)
            readFrames(screen);
        // This must follow the image kind and the frames: the kind decides which colours are
        // taken, and the frames decide whether there is a middle level.
        readScreenColors(screen);
        screen.Ratio43 = m_record.DefGraphWidth == WideDisplayWidth;
        if (int linkId = 0; found(KwsRdRpLink, linkId))
            KwfNoteLinkId(m_window, linkId);
        readTexts();
        ProgrAdd(KwsScreenProgress);
    }

    void readPicture()
    {
        ScreenWindowRecord& screen = ScRecord(m_window);
        ScSetImgKind(ScreenImageKind::Picture, m_window);
        readScreenColors(screen);
        readDate(screen.Date);
        // Without its picture the window keeps the empty one it was made with.
        if (int width = 0, height = 0; found(KwsLoadPcxToMem, width, height)) {
            platform::DeviceContext& picture = ScSelectForm(m_window).PbDefGraph;
            picture.setBackColor(screen.ColBg);
            PbResize(picture, width, height);
            PbClear(picture);
            // The earlier call loaded the picture into memory and gave its size; this one draws
            // it, so the drawing area has to be sized and cleared in between.
            found(KwsLoadhDCFromMem, picture, 1, ProgrDoneCounter());
        }
        readTexts();  // The length of a description line depends on the picture.
    }

    void readSetup()
    {
        SetupWindowRecord& setup = SuRecord(m_window);
        readOrigin(setup.MemoryNo, setup.Date);
        if (found(KwsRdSetup, setup.SetupBytes, setup.UserText)) {
            // A text of one null character stands for no text.
            if (setup.UserText == std::string(1, '\0'))
                setup.UserText.clear();
            SuRefreshText(m_window);
        }
        if (KwsColors colors; found(KwsRdColors, colors)) {
            setup.ColBg = colors[0];
            setup.ColText = colors[1];
        }
        found(KwsRdDbOn, m_record.ViewDb);
        readTexts();
        ProgrAdd(KwsSetupProgress);
    }

private:
    void fail(KwsStatus status)
    {
        // Later failures are often only a result of the first, which is the one to report.
        if (m_status == KwsStatus::Success)
            m_status = status;
    }

    bool found(KwsStatus status)
    {
        // An absent record is no failure: the caller's field keeps its value and reading goes on.
        // The result is true only if the record was read and nothing has failed before.
        if (status != KwsStatus::Absent)
            fail(status);
        return status == KwsStatus::Success && m_status == KwsStatus::Success;
    }

    /// Reads a record with `read`, which takes the stream and then `fields`, unless the reader has failed.
    bool found(auto& read, auto&&... fields)
    {
        // After a failure the short circuit skips the read itself, not just its result.
        return m_status == KwsStatus::Success && found(read(m_file, std::forward<decltype(fields)>(fields)...));
    }

    void readDate(double& date)
    {
        if (!found(KwsRdDateTime, date))
            PicFileDate(m_window, m_file.Name);
    }

    void readOrigin(int& memory, double& date)
    {
        // Both are cleared first, because an absent record would otherwise leave the values that
        // were there before.
        memory = 0;
        m_record.Model = 0;
        found(KwsRdSource, memory);
        found(KwsRdInstrument, m_record.Model);
        readDate(date);
    }

    void readTexts()
    {
        std::string description;
        found(KwsRdDescription, description);
        DescrFromText(m_window, description);
        DescrShowStored(m_window);
        found(KwsRdDescrOn, m_record.DescrVisible);
        found(KwsRdCaption, m_record.Caption);
    }

    void readScreenColors(ScreenWindowRecord& screen)
    {
        KwsColors colors;
        if (!found(KwsRdColors, colors))
            return;
        screen.ColBg = colors[0];
        screen.ColTx = colors[1];
        if (screen.ImageKind != ScreenImageKind::Instrument) {
            // Plots and pictures take their pens from the end of the colour list, whereas an
            // instrument screen uses entries 2 and 3 for its middle level and foreground.
            std::ranges::copy(std::span(colors).last(PlotPenCount), screen.ColPn.begin());
            return;
        }
        // A frame printed in one pass has no middle level, so a stored colour for it is ignored.
        screen.ColMg = m_singlePass ? NoColor : colors[2];
        screen.ColFg = colors[3];
    }

    void readFrames(ScreenWindowRecord& screen)
    {
        int& count = screen.FrameCount;
        screen.FirstFrame = screen.CurFrame = count = 0;
        screen.PaletteCount = 0;
        // The count is also the number of the frame sought. With frames 0 to 2 in the section, the
        // read of number 3 finds nothing and the count stays at 3.
        while (count < MaxScreenFrames && found(KwsRdKw, screen.Frames[count], count))
            ++count;
        if (count > 0) {
            found(KwsRdPalettes, screen);
        } else {
            screen.PalNr = 0;
            while (count < MaxScreenFrames && readPrintPasses(screen, count))
                ++count;
        }
        // Here absence does count as a failure, so it is set directly; found() would let it pass.
        if (count == 0)
            fail(KwsStatus::Absent);
        // The number comes from the file and is checked before it serves as an index: with 3
        // frames, 0 to 2 are accepted, and otherwise frame 0 stays current.
        if (int shown = 0; found(KwsRdRgIdAct, shown) && shown >= 0 && shown < count)
            screen.CurFrame = shown;
    }

    /// Old streams hold a frame as it was printed: in one pass, or in two for a middle level.
    bool readPrintPasses(ScreenWindowRecord& screen, int number)
    {
        ScopedBlock first;
        ScopedBlock second;
        if (!found(KwsRdEps1, first.handle(), number))
            return false;
        ScreenFrame& frame = screen.Frames[number];
        // A missing second pass is normal and means two levels. A read error also lands here, but
        // it is kept in the status and makes the last line return false.
        m_singlePass = !found(KwsRdEps2, second.handle(), number);
        if (m_singlePass) {
            screen.ColMg = NoColor;
            ImgEpsBwToKw(first.handle(), frame.ImageBlock);
        } else {
            ImgEpsBgwToKw(first.handle(), second.handle(), frame.ImageBlock);
        }
        frame.Depth = m_singlePass ? ImageDepth::TwoLevel : ImageDepth::ThreeLevel;
        frame.Width = MonochromeScreenWidth;
        frame.Height = ScreenImageHeight;
        // No image block after the conversion is treated as lack of memory, which fails the whole
        // section.
        return found(frame.ImageBlock != 0 ? KwsStatus::Success : KwsStatus::OutOfMemory);
    }

    KwFile& m_file;
    int m_window;
    WindowRecord& m_record;
    KwsStatus m_status = KwsStatus::Success;
    bool m_singlePass = false;
};

LoadedWindow KwsMakeSectWindow(KwFile& file, KwsSection section)
{
    int state = 0;
    WindowPlacement placement;
    // Both records are needed. If either cannot be read, the window opens at its default place.
    const bool placed =
        KwsRdWindowState(file, state) == KwsStatus::Success && KwsRdWinPos(file, placement) == KwsStatus::Success;
    return MakeLoadedWindow(section == KwsSection::Setup ? WindowKind::Setup : WindowKind::Screen, ImportedCurveType,
                            placed ? std::optional(placement) : std::nullopt, state);
}

KwsStatus LoadWindow(KwFile& file, KwsSection section, const LoadedWindow& window)
{
    WinStatusText(window.Number, Text::BusyLoadingWindow);
    SectionReader reader(file, window.Number);
    if (section == KwsSection::Screen)
        reader.readScreen();
    else if (section == KwsSection::Picture)
        reader.readPicture();
    else
        reader.readSetup();

    // Left open, a window without content would be saved as a section at which every later load ends.
    if (reader.status() != KwsStatus::Success) {
        // The links go before the window does, since its number may be given to another window
        // later in the load, which would then inherit them.
        KwfForgetLinks(window.Number);
        WinClose(window.Number);
        return reader.status();
    }
    // A window that cannot be drawn stays open, but the load ends with it.
    if (!ShowLoadedWindow(file, window))
        return KwsStatus::ReadError;
    if (section == KwsSection::Picture)
        PicDetectColors(window.Number);
    return KwsStatus::Success;
}

}  // namespace

LoadResult KwsLoad(const std::filesystem::path& path)
{
    if (!LibCheckAll({Library::Img, Library::Kws}))
        return LoadResult::Stopped;
    KwFile file = KwfInitReadRec(KwFileKind::Windows);
    const StreamCloser closer([&] { KwsFileClose(file, path); });

    KwsStatus status = KwsFileOpen(file, path);
    if (status == KwsStatus::Success) {
        const int size = KwsSizeSections(file);
        const ProgressScope progress(std::max(size, 0));
        // A size of -1 rejects the stream before any window is made; the progress range above is
        // held at 0 for that case.
        status = size < 0 ? KwsStatus::BadFormat : KwsLoadSections(file);
    }
    if (status == KwsStatus::Success)
        return LoadResult::Complete;
    // A load that was cut short fails like a damaged one, but the user gets no message about the
    // file.
    if (!KwfReadCutShort())
        KwsErrMsg(path, status);
    return LoadResult::Stopped;
}

KwsStatus KwsLoadSections(KwFile& file)
{
    for (int index = 0; index < KwsLastSection; ++index) {
        const KwsStatus sought = KwsSectSeek(file, index);
        // Absence marks the end of the stream. At index 0 it means that there are no sections at
        // all; at index 2, that two have been loaded.
        if (sought == KwsStatus::Absent)
            return index == 0 ? KwsStatus::NoSections : KwsStatus::Success;
        if (sought != KwsStatus::Success)
            return sought;

        const KwsSection section = KwsSectType(file);
        const LoadedWindow window = KwsMakeSectWindow(file, section);
        // When no window is to be had, the remaining sections are left out and the result is still
        // success.
        if (window.Number == 0)
            break;
        if (const KwsStatus status = LoadWindow(file, section, window); status != KwsStatus::Success)
            return status;
        ProgrUpdate();
    }
    return KwsStatus::Success;
}

// A picture counts as many units as it is high, the other kinds a fixed number: a picture of 400
// rows and one setup give 400 + KwsSetupProgress. A failed seek only ends the count, as the load
// itself meets the same failure and returns it.
int KwsSizeSections(KwFile& file)
{
    int size = 0;
    for (int index = 0; index < KwsLastSection && KwsSectSeek(file, index) == KwsStatus::Success; ++index) {
        const KwsSection section = KwsSectType(file);
        const int units = section == KwsSection::Picture ? KwsRdImgHeight(file)
                          : section == KwsSection::Setup ? KwsSetupProgress
                                                         : KwsScreenProgress;
        if (units <= 0)
            return -1;
        size += units;
    }
    return size;
}

void KwsErrMsg(const std::filesystem::path& path, KwsStatus status)
{
    FileShowMsg(status == KwsStatus::NoSections ? Text::MsgKwsEmpty : Text::MsgKwsUnreadable, path);
}
