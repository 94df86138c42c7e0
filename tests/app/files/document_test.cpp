/*
 * Saves windows to document files, opens them again and compares what comes back with what was
 * there; other tests cut, patch or enlarge a file, or make a write fail, and check what is left.
 * After `reopen` the windows are numbered from 1 in the order of the file, which is why later
 * checks use plain numbers where earlier ones use the numbers the makers returned. Values to
 * compare are copied out before the reopening, because it replaces the windows that hold them.
 * Tests that patch or extract bytes find them through the file's directory, and messages are taken
 * after each expected failure so that the next check starts with none.
 */
#include "app/files/document.h"
#include "app/files/streams.h"
#include "app/files/window_links.h"
#include "app/screens/picture_files.h"
#include "app/screens/screen_form.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/main_window.h"
#include "app/services/status.h"
#include "app/services/status_bar.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/captions.h"
#include "app/windows/description/description.h"
#include "app/windows/dialogs/select_dialog.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "kw47/kwf.h"
#include "kw47/kws.h"
#include "kw47/wav.h"
#include "platform/clock.h"
#include "tests/app/files/files_test.h"
#include "tests/support/made_waves.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <numbers>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// While it lives, no file grows beyond `bytes`.
class FullDisk {
public:
    // A write that starts at the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, or handled by `reaction`, the write fails with an error instead, as on a
    // full disk. The reaction is therefore in place before the limit is.
    explicit FullDisk(rlim_t bytes, sighandler_t reaction = SIG_IGN)
    {
        std::signal(SIGXFSZ, reaction);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Lowers the soft limit alone. A process without privileges could not raise a lowered hard
        // limit again, and the destructor has to.
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

class Document : public FilesTest {
protected:
    // One entry of a document's directory. `Start` counts from the beginning of the file, so
    // `Start` and `Length` cut the section out of its bytes.
    struct Section {
        std::uint32_t Start;
        std::uint32_t Length;
        int Type;
    };

    // Reads the number of sections at offset 22, then skips to offset 28, where the entries begin.
    // An entry takes 16 bytes: 4 + 4 + 2 that are read and 6 that are skipped.
    static std::vector<Section> directoryOf(const std::string& bytes)
    {
        platform::ByteReader in(platform::asBytes(bytes));
        in.seek(22);
        std::vector<Section> sections(in.u16());
        in.skip(4);
        for (Section& section : sections) {
            // The braces matter: they evaluate the three reads from left to right, in the order of
            // the fields in the file.
            section = {in.u32(), in.u32(), in.u16()};
            in.skip(6);
        }
        return sections;
    }

    // Gives `window` a further trace with a copy of the curve it shows, and returns the trace
    // without making it the active one; a caller that wants that sets `ActiveTrace` itself.
    static int addTrace(int window)
    {
        const WaveDataRecord& original = shownCurve(window);
        const int trace = WvTraceAlloc(window);
        // Comes before the curve is entered, because it leaves a trace without curves.
        WvTraceInit(trace);
        TraceRecord& record = TraceTable[trace];
        record.CurveCount = 1;
        record.FirstCurve = record.CurrentCurve = WavRegCurveSlot(0, trace);
        EXPECT_TRUE(WavRegCurveCopy(original, CurveTable[record.CurrentCurve]));
        WvTraceScaleFromCurve(trace, record.CurrentCurve);
        return trace;
    }

    /// With the clock so fast that windows made one after the other differ in their time of creation, which counts
    /// milliseconds. At real speed, windows made within the same millisecond would tie and keep the file's order by
    /// chance.
    LoadResult reopenWithWindowsApart(const std::filesystem::path& name) const
    {
        constexpr double Speed = 1e6;  // a millisecond of the clock passes in a nanosecond
        platform::Clock::setSpeed(Speed);
        const LoadResult result = reopen(name);
        // Back to real speed before the result is checked, so that nothing after the load runs on
        // the fast clock.
        platform::Clock::setSpeed(1);
        return result;
    }

    /// Save As, with every window chosen.
    bool saveAllAs(const std::filesystem::path& name)
    {
        // Two dialogs follow each other: the choice of windows, which comes up because
        // `FileSaveAsDlg` gets 0 in place of a window, and then the file dialog. Both answers are
        // queued first. They may refer to `name`, since both dialogs are over when `FileSaveAsDlg`
        // returns.
        onNextDialog<FmWinSel>([](FmWinSel& dialog) {
            dialog.BtAll->click();
            dialog.BtOk->click();
        });
        onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(platform::pathToScreen(data / name));
            static_cast<QDialog&>(dialog).accept();
        });
        return FileSaveAsDlg(0);
    }

    // One byte for each pixel, copied into a string that outlives the window, so that it can be
    // compared after a reopening.
    static std::string pixelsOf(const ScreenFrame& frame)
    {
        return std::string(
            platform::asText(LockedElems<const std::uint8_t>(frame.ImageBlock, frame.Width * frame.Height)));
    }
};

TEST_F(Document, KeepsContentAndLinksThroughTwoRounds)
{
    const int notSaved = SampleSetup();  // Every window gets another number.
    const int wave = SampleWaveform();
    const int spectrum = SampleSpectrum();
    const int screen = SampleScreen(10);
    const int setup = SampleSetup();
    const int partner = SampleWaveform(10);
    WvRecord(wave).ActiveTrace = addTrace(wave);
    WinPairLink(screen, partner);
    WinClose(notSaved);
    // An index among frames that do not start at 0. The ten frames come back numbered from 0, and
    // this one is then frame 5.
    ScRecord(screen).CurFrame = 95;
    Describe(wave, {"first", "second"});
    Describe(screen, {"a screen"});
    // The zero byte is added as a character and so stays in the string. A line has 17 bytes and
    // the four have 68; code that took the text for a C string would keep 16 of them.
    const std::string line = std::string(16, 'x') + '\0';
    SuRecord(setup).UserText = line + line + line + line;
    SuRecord(setup).SetupBytes = {1, 2, 3};
    const auto levels = levelsOf(shownCurve(partner).Blocks[0]);
    const std::string pixels = pixelsOf(ScRecord(screen).Frames[95]);
    const double fundamental = SpRecords(spectrum).Data.Fundamental;
    // The partner's number stands in the high byte and the screen's own in the low one. `notSaved`
    // took number 1, so the screen is window 4 and its partner window 6. After the reopening the
    // two are 3 and 5, so the links have to be translated.
    EXPECT_EQ(KwfLinkId(screen), 6 * 256 + 4);

    ASSERT_EQ(save("one.kwf", {wave, spectrum, screen, setup, partner}), SaveResult::Saved);
    EXPECT_TRUE(WinAllSaved());
    const auto sections = directoryOf(FileContents(data / "one.kwf"));
    using testing::Field;
    // In the order in which the windows were passed to `save`. The type alone does not tell the
    // kind of window: the two waveforms have 1 and 0 here, the screen 1 and the setup 0.
    EXPECT_THAT(sections, ElementsAre(Field(&Section::Type, 1), Field(&Section::Type, 2), Field(&Section::Type, 1),
                                      Field(&Section::Type, 0), Field(&Section::Type, 0)));
    // The sections follow the directory without a gap: 28 bytes of header and five entries of 16
    // put the first at offset 108.
    EXPECT_EQ(sections[0].Start, 28 + 16 * 5);

    ASSERT_EQ(reopen("one.kwf"), LoadResult::Complete);
    // The second round saves what the first one loaded, under a name with Cyrillic letters, a
    // space and an extension in capitals.
    ASSERT_EQ(save("Два раза.KWF", WinAll()), SaveResult::Saved);
    ASSERT_EQ(reopen("Два раза.KWF"), LoadResult::Complete);

    ASSERT_THAT(WinAll(), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_EQ(DocumentName, "Два раза.KWF");
    EXPECT_TRUE(WinAllSaved());
    // The spectrum was made while its waveform had one trace, so its source is the first of the
    // two; the trace added later is the active one.
    EXPECT_THAT(WvTraces(1), ElementsAre(SpRecords(2).View.SourceTrace, WavActiveTrace(1)));
    EXPECT_EQ(SpRecords(2).Data.Fundamental, fundamental);
    EXPECT_THAT(DescrLines(1), ElementsAre("first", "second"));
    EXPECT_THAT(DescrLines(3), ElementsAre("a screen"));
    const ScreenWindowRecord& frames = ScRecord(3);
    EXPECT_EQ(std::tie(frames.FirstFrame, frames.FrameCount, frames.CurFrame), std::tuple(0, 10, 5));
    EXPECT_TRUE(pixelsOf(frames.Frames[5]) == pixels);
    EXPECT_EQ(SuRecord(4).UserText, line + line + line + line);
    EXPECT_THAT(SuRecord(4).SetupBytes, ElementsAre(1, 2, 3));
    EXPECT_EQ(levelsOf(shownCurve(5).Blocks[0]), levels);
    // The pair is linked from both sides, and the first waveform, which had no partner, has none
    // now.
    EXPECT_EQ(std::tie(WindowTable[3].Paired, WindowTable[5].Paired, WindowTable[1].Paired), std::tuple(5, 3, 0));
}

TEST_F(Document, SavedWholeItKeepsTheOrderOfItsSections)
{
    const std::vector windows{SampleSetup(),    SampleWaveform(), SampleScreen(),
                              SampleSpectrum(), SampleSetup(),    SampleWaveform()};
    // A description of no lines would come back as one empty line.
    Describe(windows[0], {"first setup"});
    Describe(windows[2], {"screen"});
    Describe(windows[4], {"second setup"});
    ASSERT_EQ(save("first.kwf", windows), SaveResult::Saved);
    ASSERT_EQ(reopenWithWindowsApart("first.kwf"), LoadResult::Complete);

    // The dialog passes on no order of its own making here, so the result depends on the times of
    // creation, which the fast clock has kept apart.
    ASSERT_TRUE(saveAllAs("again.kwf"));

    const std::string first = FileContents(data / "first.kwf");
    const std::string again = FileContents(data / "again.kwf");
    const auto sections = directoryOf(first);
    const auto sectionsAgain = directoryOf(again);
    ASSERT_EQ(sectionsAgain.size(), sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& was = sections[i];
        const Section& is = sectionsAgain[i];
        EXPECT_EQ(std::tie(is.Start, is.Length, is.Type), std::tie(was.Start, was.Length, was.Type)) << i;
        // Compares the directory entries and the bytes of the sections; the rest of the header is
        // left out.
        EXPECT_TRUE(again.substr(is.Start, is.Length) == first.substr(was.Start, was.Length)) << i;
    }
}

TEST_F(Document, ATableSavedWholeKeepsTheOrderOfItsGroups)
{
    const int first = SampleWaveform();
    const int second = SampleWaveform();
    // Two waveforms from the same maker may have the same content. The names tell their groups
    // apart, so that a swap shows in the files.
    TraceTable[WavActiveTrace(first)].Name = "first";
    TraceTable[WavActiveTrace(second)].Name = "second";
    for (const std::string type : {".csv", ".txt"}) {
        // In the second pass these numbers mean the windows that the first pass loaded, which are
        // again 1 and 2.
        ASSERT_EQ(save("first" + type, {first, second}), SaveResult::Saved) << type;
        ASSERT_EQ(reopenWithWindowsApart("first" + type), LoadResult::Complete) << type;
        ASSERT_TRUE(saveAllAs("again" + type)) << type;
        EXPECT_EQ(FileContents(data / ("again" + type)), FileContents(data / ("first" + type))) << type;
    }
}

TEST_F(Document, KeepsAnEnvelopeAndItsSpectrumThroughTwoRounds)
{
    const int wave = SampleWaveform();
    const int trace = WavActiveTrace(wave);
    TraceTable[trace].Name = "Winding temperature2";
    WaveDataRecord& curve = CurveTable[WvCurrentCurve(trace)];
    curve.YUnit = "degree C";
    // Makes three blocks of one. The first level is raised by 1 in one copy and by 2 in the other,
    // so that blocks that change places are noticed.
    for (const int block : {1, 2}) {
        ASSERT_TRUE(WavRegBlockCopy(curve.Blocks[0], curve.Blocks[block]));
        LockedElems<std::int32_t>(curve.Blocks[block].LevelBlock)[0] += block;
    }
    // Computed while all levels are still real; the special levels are put in afterwards, so they
    // test the storing and not the computation.
    const int spectrum = SpWinGet(trace, {});
    SpRecompute(spectrum);
    ASSERT_EQ(WvCurves(SpRecords(spectrum).Data.Curve), 3);
    // Levels 1 to 3 of all three blocks become special. Level 0, in which the blocks differ, is
    // left as it is.
    for (const CurveBlock& block : curve.Blocks)
        std::ranges::copy(std::array{LvlOverRange, LvlInvalid, LvlNoValue},
                          LockedElems<std::int32_t>(block.LevelBlock).begin() + 1);
    const auto allLevels = [](const WaveDataRecord& of) {
        return std::array{levelsOf(of.Blocks[0]), levelsOf(of.Blocks[1]), levelsOf(of.Blocks[2])};
    };
    const auto waveLevels = allLevels(curve);
    const auto spectrumLevels = allLevels(SpRecords(spectrum).Data.Curve);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(save("a.kwf", WinAll()), SaveResult::Saved);
        ASSERT_EQ(reopen("a.kwf"), LoadResult::Complete);
    }
    EXPECT_EQ(allLevels(shownCurve(1)), waveLevels);
    EXPECT_EQ(allLevels(SpRecords(2).Data.Curve), spectrumLevels);
    EXPECT_EQ(std::pair(WinCurveType(1), WinCurveType(2)), std::pair(254, -1));
    // The unit does not come back as it was set: `degree C` is stored in a short form, `dgC`. The
    // name, longer than the unit, comes back whole.
    EXPECT_EQ(std::tie(TraceTable[WavActiveTrace(1)].Name, shownCurve(1).YUnit),
              std::tuple("Winding temperature2", "dgC"));
}

TEST_F(Document, ARecordingOpensWithTheExtremesAndPixelsOfItsLevels)
{
    // Long enough that finishing the curve keeps the extremes of runs of its levels for the first drawing, and with
    // special levels in both blocks of the envelope, where the drawing reads the levels of a column after all.
    constexpr int Count = (1 << 20) + 77;
    Levels lower(Count);
    Levels upper(Count);
    for (int i = 0; i < Count; ++i) {
        // Three slow periods: where a column's extremes lie depends on each run of its levels.
        lower[i] = static_cast<int>(std::lround(9000 * std::sin(3 * 2 * std::numbers::pi * i / Count))) + i % 7;
        // `upper` lies 0 to 299 above `lower`, so the two blocks form a band whose width changes
        // from sample to sample.
        upper[i] = lower[i] + i % 300;
    }
    // The step is odd, so `i` changes between odd and even: at 5 the upper block gets `LvlInvalid`
    // at 6, at 100,008 it gets `LvlNoValue` at 100,009. The two blocks have their special levels
    // at neighbouring samples, not at the same one.
    for (int i = 5; i + 1 < Count; i += 100'003) {
        lower[i] = LvlOverRange;
        upper[i + 1] = i % 2 ? LvlInvalid : LvlNoValue;
    }
    // The curve itself stays between -9000 and 9305 (9000 + 6 + 299), so these two single samples
    // are the extremes. The lowest is the very last sample, in the 77 beyond 2^20, where a search
    // by whole runs of a power of two would miss it.
    upper[Count / 3] = 12'345;
    lower[Count - 1] = -12'345;
    MakeWaves({{.Blocks = {lower, upper}, .Interval = "1E-6", .XPerDiv = 0.11}});
    ASSERT_EQ(save("long.kwf", WinAll()), SaveResult::Saved);
    ASSERT_EQ(reopen("long.kwf"), LoadResult::Complete);

    // In a file, a special level of either block of an envelope stands in both.
    for (int i = 0; i < Count; ++i) {
        if (!LvlIsReal(lower[i]))
            upper[i] = lower[i];
        else if (!LvlIsReal(upper[i]))
            lower[i] = upper[i];
    }
    const WaveDataRecord& curve = shownCurve(1);
    EXPECT_EQ(levelsOf(curve.Blocks[0]), lower);
    EXPECT_EQ(levelsOf(curve.Blocks[1]), upper);
    // What a plain look at the levels of both blocks gives.
    std::vector<int> reals;
    // `reals` leaves out all special levels, `values` only `LvlNoValue`. Over-range and invalid
    // levels therefore count in the second pair of extremes, and lie above and below every real
    // level.
    std::vector<int> values;
    for (const Levels& levels : {lower, upper}) {
        std::ranges::copy_if(levels, std::back_inserter(reals), LvlIsReal);
        std::ranges::copy_if(levels, std::back_inserter(values), [](int level) { return level != LvlNoValue; });
    }
    EXPECT_EQ(std::tuple(curve.MaxLevel, curve.MinLevel, curve.MaxAnyLevel, curve.MinAnyLevel),
              std::tuple(12'345, -12'345, LvlOverRange, LvlInvalid));
    // The check before this one pins the numbers; this one shows that a plain search of the levels
    // finds the same.
    EXPECT_EQ(std::pair(curve.MaxLevel, curve.MinLevel), std::pair(std::ranges::max(reals), std::ranges::min(reals)));
    EXPECT_EQ(std::pair(curve.MaxAnyLevel, curve.MinAnyLevel),
              std::pair(std::ranges::max(values), std::ranges::min(values)));
    EXPECT_FALSE(curve.Blocks[0].AllValid);

    // Drawn again, after the opening, each column's levels are read whole. The band of the envelope and its lines are
    // drawn from runs, and in the view of one curve the hidden average is.
    for (const bool single : {false, true}) {
        // Set before the save, so that the file carries the view and the first drawing after the
        // opening already uses it.
        WvSetSingleCurve(1, single);
        ASSERT_EQ(save("long.kwf", WinAll()), SaveResult::Saved);
        ASSERT_EQ(reopen("long.kwf"), LoadResult::Complete);
        ASSERT_EQ(WvSingleCurveView(1), single);
        // A `QImage` copy shares its pixels until one side is painted on, so this keeps the first
        // drawing when the window is drawn again.
        const QImage first = WinForm(1)->PbGraph->dc().image();
        ASSERT_TRUE(WinDraw(1, true));
        EXPECT_EQ(WinForm(1)->PbGraph->dc().image(), first) << single;
    }
}

/// What the screen shows of `widget`, and what `widget` paints afresh, both as far as the screen reaches.
std::pair<QImage, QImage> ShownAndPainted(QWidget& widget)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = widget.mapToGlobal(QPoint());
    // Clipped to the screen and then shifted into the widget's own coordinates, so that both
    // images have the same size. A widget of width 100 at x = -10 is compared from its column 10
    // on.
    const QRect box = QRect(origin, widget.size()) & screen.rect();
    return {screen.copy(box).convertToFormat(QImage::Format_RGB32),
            widget.grab(box.translated(-origin)).toImage().convertToFormat(QImage::Format_RGB32)};
}

TEST_F(Document, TheOpeningShowsItsStatusTextAndLeavesTheFrameAsItPaintsAfresh)
{
    Levels levels(1 << 18);
    for (int i = 0; i < std::ssize(levels); ++i)
        levels[i] = i % 20'001 - 10'000;
    MakeWaves({{.Blocks = {std::move(levels)}, .Interval = "1E-6", .XPerDiv = 0.5}});
    ASSERT_EQ(save("recording.kwf", WinAll()), SaveResult::Saved);
    closeAll();
    ASSERT_TRUE(waitUntil([] { return WinAll().empty(); }));

    // Whenever events run while a busy text stands, the message panel on the screen is to be as it paints itself.
    QLabel& panel = *MfStatusBar->MessagePanel;
    int seen = 0;
    int unlike = 0;
    QTimer watcher;
    // A timer of 0 ms fires whenever events run, and so also from inside `FileOpenByExt`, each
    // time the load lets events through.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!StatIsBusy() || StatText().trimmed().isEmpty())
            return;
        const auto [shown, painted] = ShownAndPainted(panel);
        ++(shown == painted ? seen : unlike);
    });
    watcher.start(0);
    ASSERT_EQ(FileOpenByExt(data / "recording.kwf", true), LoadResult::Complete);
    watcher.stop();
    // Without this the test would also pass if the watcher had never met a busy text.
    EXPECT_GT(seen, 0);
    EXPECT_EQ(unlike, 0);

    // Once the event loop has had its turn, the frame on the screen is what it paints afresh, pixel for pixel.
    platform::runPendingEvents();
    const auto [shown, painted] = ShownAndPainted(*MfWindow);
    EXPECT_TRUE(shown == painted);
}

TEST_F(Document, EachSectionOpensAlone)
{
    QImage picture(33, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // One dark pixel away from the middle, in a picture of unequal sides, shows whether the
    // picture comes back mirrored or turned.
    picture.setPixelColor(3, 4, Qt::darkBlue);
    ASSERT_EQ(save("all.kwf", {SampleWaveform(), SamplePicture(picture, data / "p.bmp")}), SaveResult::Saved);
    const std::string bytes = FileContents(data / "all.kwf");
    const auto sections = directoryOf(bytes);
    // A section is a complete file of its own once cut out: the waveform's opens as `.cur`, the
    // screen's as `.kws`.
    WriteFile(data / "alone.cur", bytes.substr(sections[0].Start, sections[0].Length));
    WriteFile(data / "alone.kws", bytes.substr(sections[1].Start, sections[1].Length));

    ASSERT_EQ(reopen("alone.cur"), LoadResult::Complete);
    EXPECT_EQ(shownCurve(1).SampleCount, 500);
    ASSERT_EQ(reopen("alone.kws"), LoadResult::Complete);
    EXPECT_EQ(ScSelectForm(1).PbDefGraph.image(), picture);
}

TEST_F(Document, KeepsAPlotWithItsPensAndCaption)
{
    const std::string text = "IN;SP1;PU0,0;PD900,0,900,600;SP2;PD0,600,0,0;";
    WriteFile(data / "plot.hgl", text);
    ASSERT_TRUE(HglOpen(data / "plot.hgl"));
    // Five different colours, so that pens that change places are noticed.
    ScRecord(1).ColPn = {0x10, 0x2000, 0x300000, 0x40, 0x50};
    WinCaptionSet("Pump curve", 1);
    // Draws with the new pens before the image is kept for the comparison.
    WinRedrawNow(1);
    const QImage shown = WinForm(1)->PbGraph->dc().image();
    ASSERT_EQ(save("a.kwf", {1}), SaveResult::Saved);

    ASSERT_EQ(reopen("a.kwf"), LoadResult::Complete);
    const ScreenWindowRecord& plot = ScRecord(1);
    // The plot is stored as its commands, byte for byte, and drawn from them again.
    EXPECT_EQ(platform::asText(LockedElems<const std::uint8_t>(plot.FileData, plot.FileDataLen)), text);
    EXPECT_THAT(plot.ColPn, ElementsAre(0x10, 0x2000, 0x300000, 0x40, 0x50));
    EXPECT_TRUE(WinForm(1)->windowTitle().contains("Pump curve"));
    EXPECT_EQ(WinForm(1)->PbGraph->dc().image(), shown);
}

TEST_F(Document, APlotKeepsTheOffsetOfItsShownFrame)
{
    WriteFile(data / "plot.hgl", "IN;SP1;PU0,0;PD900,0;");
    ASSERT_TRUE(HglOpen(data / "plot.hgl"));
    ScRecord(1).FirstFrame = 2;
    ScRecord(1).CurFrame = 5;
    ASSERT_EQ(save("a.kwf", {1}), SaveResult::Saved);
    const std::string bytes = FileContents(data / "a.kwf");
    const Section section = directoryOf(bytes)[0];
    WriteFile(data / "a.kws", bytes.substr(section.Start, section.Length));

    KwFile file = KwfInitFileRec(KwFileKind::Windows);
    ASSERT_EQ(KwsFileOpen(file, data / "a.kws"), KwsStatus::Success);
    // A value that no frame has, so that a read that leaves it untouched fails the check.
    int shown = -1;
    EXPECT_EQ(KwsSectSeek(file, 0), KwsStatus::Success);
    EXPECT_EQ(KwsRdRgIdAct(file, shown), KwsStatus::Success);
    KwsFileClose(file, data / "a.kws");
    // The file holds the position counted from the first frame: 5 - 2 = 3.
    EXPECT_EQ(shown, 3);
}

TEST_F(Document, APictureSectionWithoutItsPictureKeepsTheDefault)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_EQ(save("two.kwf", {SamplePicture(picture, data / "p.bmp"), SampleSetup()}), SaveResult::Saved);

    // The picture record becomes one that a picture section does not read: its tag is followed by its length and
    // the picture, which starts with the PCX maker byte 10 and version 5.
    std::string bytes = FileContents(data / "two.kwf");
    const std::size_t record = bytes.find(std::string("\x0A\x05\x01", 3));
    ASSERT_NE(record, std::string::npos);
    // The tag takes one byte and the length four, so the tag lies 5 bytes before the picture. The
    // check makes sure that the bytes found above are the picture's and not a chance match.
    ASSERT_EQ(bytes[record - 5], '\x38');
    // Length and content stay as they were, so the reader can step over the record and still find
    // what follows.
    bytes[record - 5] = '\x31';
    WriteFile(data / "two.kwf", bytes);

    EXPECT_EQ(reopen("two.kwf"), LoadResult::Complete);
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_EQ(std::tuple(WinCount(WindowKind::Screen), WinCount(WindowKind::Setup)), std::tuple(1, 1));
}

TEST_F(Document, AMinimisedWindowComesBackSoAndAMaximisedOneNormal)
{
    // A function pointer carries no default arguments, so the makers that have some are wrapped in
    // lambdas.
    const auto makers = std::to_array<int (*)()>(
        {[] { return SampleWaveform(); }, SampleSpectrum, [] { return SampleScreen(); }, SampleSetup});
    for (const auto make : makers) {
        for (const WindowState state : {WindowState::Normal, WindowState::Minimized, WindowState::Maximized}) {
            closeAll();
            const int window = make();
            SCOPED_TRACE(testing::Message() << "kind " << int(WinKind(window)) << ", state " << int(state));
            const int defaultWidth = WinGraphWidth(window);
            Describe(window, {"one", "two"});
            WinForm(window)->setGeometry(30, 20, 500, 330);
            WinRedrawNow(window);
            const QRect place = WinForm(window)->geometry();  // A screen keeps its proportions.
            WinSetState(state, window, true);
            ASSERT_EQ(save("a.kwf", {window}), SaveResult::Saved);

            ASSERT_EQ(reopen("a.kwf"), LoadResult::Complete);
            // A minimised window keeps its state, a maximised one does not. In the latter case the
            // place is not kept either, and the window comes back with the width that a new one
            // had before it was resized.
            EXPECT_EQ(WinStateGet(1), state == WindowState::Minimized ? state : WindowState::Normal);
            WinSetState(WindowState::Normal, 1, true);
            if (state == WindowState::Maximized)
                EXPECT_EQ(WinGraphWidth(1), defaultWidth);
            else
                EXPECT_EQ(WinForm(1)->geometry(), place);
        }
    }
}

TEST_F(Document, EverySpectrumOfATraceIsLinkedAgain)
{
    const int wave = SampleWaveform();
    const int second = SpWinGet(WavActiveTrace(wave), {});
    SpRecompute(second);
    const int first = SpWinGet(WavActiveTrace(wave), {});
    SpRecompute(first);
    // One spectrum stands before its waveform in the file and one behind it, so the link has to be
    // found in both directions, whichever is loaded first.
    ASSERT_EQ(save("a.kwf", {first, wave, second}), SaveResult::Saved);
    ASSERT_EQ(reopen("a.kwf"), LoadResult::Complete);
    EXPECT_EQ(SpRecords(1).View.SourceTrace, WavActiveTrace(2));
    EXPECT_EQ(SpRecords(3).View.SourceTrace, WavActiveTrace(2));
}

TEST_F(Document, WindowsWithoutCurvesDoNotCostTheOthers)
{
    // One waveform without a trace and one whose trace has no curve. Four windows are saved and
    // three come back, and the load still counts as complete.
    const int noTraces = SampleWaveform();
    WvWinFreeTraces(noTraces, true);
    const int noCurves = SampleWaveform();
    WvTraceInit(WavActiveTrace(noCurves));
    ASSERT_EQ(save("a.kwf", {noTraces, SampleSetup(), noCurves, SampleWaveform()}), SaveResult::Saved);
    EXPECT_EQ(reopen("a.kwf"), LoadResult::Complete);
    EXPECT_EQ(WinCount(), 3);
}

TEST_F(Document, AWriteThatFailsAnywhereLeavesTheOldFileAndTheWindowsUnsaved)
{
    const std::vector windows{SampleWaveform(), SampleSetup()};
    ASSERT_EQ(save("size.kwf", windows), SaveResult::Saved);
    const auto size = file_size(data / "size.kwf");
    // The save that measured the size has marked the windows as saved; the mark is taken back so
    // that the checks after the loop mean something.
    WinSetModified(true, 0);
    WriteFile(data / "old.kwf", "old");

    // Moves the point of failure from the last byte towards the first in steps of 211. `missing`
    // stops at `size`, as the unsigned difference would otherwise wrap round to a huge limit.
    for (std::uintmax_t missing = 1; missing <= size; missing += 211) {
        const FullDisk full(size - missing);
        ASSERT_EQ(save("old.kwf", windows), SaveResult::Failed) << missing;
        ASSERT_THAT(takeMessages(), ElementsAre(Text::MsgDocumentNotWritten));
    }
    EXPECT_EQ(FileContents(data / "old.kwf"), "old");
    EXPECT_TRUE(WinIsModified(windows[0]) && WinIsModified(windows[1]));
    EXPECT_EQ(DocumentName, "size.kwf");

    WriteFile(data / "old.txt", "old");
    {
        const FullDisk full(1000);
        EXPECT_EQ(save("old.txt", {windows[0]}), SaveResult::Failed);
    }
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgCsvNotWritten));
    EXPECT_EQ(FileContents(data / "old.txt"), "old");
    EXPECT_TRUE(WinIsModified(windows[0]));
    // The three are `size.kwf`, `old.kwf` and `old.txt`; an unfinished replacement would be a
    // fourth.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 3) << "nothing is left lying about";
}

TEST_F(Document, ALoadCutShortAnywhereLeavesWholeWindowsAndSaysNothing)
{
    // A window of two traces and a screen's. The load is cut short at one turn of the event loop after another, until
    // it ends before the turn comes.
    const int wave = MakeWaves({{}, {}});
    ASSERT_EQ(WvTraces(wave).size(), 2U);
    ASSERT_EQ(save("two.kwf", {wave, SampleScreen()}), SaveResult::Saved);
    int turn = 1;
    // A waveform that is there at all must have both its traces, whatever the turn. The loop ends
    // with the first load that finishes undisturbed, which is why both windows are there
    // afterwards.
    for (;; ++turn) {
        if (!openStoppedAt("two.kwf", turn))
            break;
        EXPECT_THAT(takeMessages(), IsEmpty()) << turn;
        for (const int window : WinAll()) {
            if (WvIsWaveWindow(window)) {
                EXPECT_EQ(WvTraces(window).size(), 2U) << turn;
            }
        }
    }
    EXPECT_GT(turn, 3) << "the load is cut short in its middle";
    ASSERT_THAT(WinAll(), testing::SizeIs(2));
}

TEST_F(Document, TheOldFileIsWholeInTheMiddleOfASave)
{
    const int window = SampleWaveform();
    const std::filesystem::path old = data / "old.kwf";
    WriteFile(old, "old");

    // The signal comes out of the write itself, and sees what a program killed there would leave.
    static const char* watched = old.c_str();
    static struct stat seen = {};
    {
        const FullDisk full(1000, [](int) { stat(watched, &seen); });
        save("old.kwf", {window});
    }
    // The 3 bytes of `old`: at the moment the write hits the limit, the target has not been
    // touched.
    EXPECT_EQ(seen.st_size, 3);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgDocumentNotWritten));
}

TEST_F(Document, ACutFileIsReportedAndYieldsWhatCameBefore)
{
    ASSERT_EQ(save("whole.kwf", {SampleSetup(), SampleSetup(), SampleWaveform()}), SaveResult::Saved);
    const std::string whole = FileContents(data / "whole.kwf");
    // Steps of 10 bytes through the header and the directory, which end at 28 + 3 * 16 = 76, and
    // longer ones through the sections. It begins with an empty file and stays short of the whole
    // one.
    for (std::size_t size = 0; size < whole.size(); size += size < 100 ? 10 : 397) {
        WriteFile(data / "cut.kwf", whole.substr(0, size));
        ASSERT_NE(reopen("cut.kwf"), LoadResult::Complete) << size;
        ASSERT_THAT(takeMessages(), ElementsAre(Text::MsgDocumentUnreadable)) << size;
    }
    // What the last and longest cut leaves: both setups lie before it, and the waveform, last in
    // the file, is incomplete.
    EXPECT_EQ(WinCount(WindowKind::Setup), 2);
    EXPECT_EQ(WinCount(WindowKind::Waveform), 0);
}

TEST_F(Document, AFileBeyondTheReachOfItsOffsetsIsRefused)
{
    // Sparse files of 2.5 GB: one of zeros, and a whole document with zeros behind it.
    ASSERT_EQ(save("big.kwf", {SampleSetup()}), SaveResult::Saved);
    WriteFile(data / "zeros.kwf", "");
    for (const char* name : {"zeros.kwf", "big.kwf"}) {
        // 2500 MiB are 2,621,440,000 bytes, beyond the 2,147,483,647 of a signed 32-bit offset.
        // The shift is done in a 64-bit type, as it would overflow an `int`. Growing a file in
        // this way writes no data.
        std::filesystem::resize_file(data / name, std::uintmax_t{2500} << 20);
        EXPECT_EQ(reopen(name), LoadResult::Stopped) << name;
        EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgDocumentUnreadable)) << name;
        EXPECT_EQ(WinCount(), 0) << name;
    }
}

TEST_F(Document, ANinthTraceFailsItsWindowOnly)
{
    const int full = SampleWaveform();
    while (WvTraceCount(full) < TracesPerWindow)
        addTrace(full);
    ASSERT_EQ(save("nine.kwf", {full, SampleWaveform(), SampleSetup()}), SaveResult::Saved);

    std::string bytes = FileContents(data / "nine.kwf");
    const std::uint32_t start = directoryOf(bytes)[0].Start;
    // The 4 bytes at offset 40 of the section say where its table of entries begins, counted from
    // the start of the section.
    const std::uint32_t entries = platform::ByteReader(platform::asBytes(bytes).subspan(start + 40)).u32();
    // Skips 2 bytes and eight entries of 16, then goes to byte 12 of the next: 142 bytes into the
    // table. Eight entries belong to the full waveform; with this one, nine traces claim the same
    // window.
    bytes[start + entries + 2 + 8 * 16 + 12] = 1;  // The window number of the ninth entry.
    WriteFile(data / "nine.kwf", bytes);

    reopen("nine.kwf");
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgDocumentUnreadable));
    // The setup behind the failed waveform is still loaded, and the trace table has no curves left
    // over from the failure.
    EXPECT_EQ(std::tuple(WinCount(), WinKind(1), TraceTable[0].CurveCount), std::tuple(1, WindowKind::Setup, 0));
}

TEST_F(Document, AnOldStreamOfPrintPassesBecomesAScreen)
{
    constexpr int Bands = 7200;
    platform::ByteWriter out;
    // The outer length is `5 + Bands` because it covers the inner record with its tag (1 byte) and
    // its length (4 bytes).
    out.text("KW.KWS\x1A").u8(0).u16(2).u16(1).u8(0x10).u32(5 + Bands).u8(0x30).u32(Bands).zeros(Bands).u8(0x70);
    WriteFile(data / "old.kws", platform::asText(out.bytes()));
    ASSERT_EQ(reopen("old.kws"), LoadResult::Complete);
    const ScreenWindowRecord& screen = ScRecord(1);
    EXPECT_EQ(std::tie(screen.FrameCount, screen.Frames[0].Width, screen.Frames[0].Depth, screen.ColMg),
              std::tuple(1, 240, ImageDepth::TwoLevel, NoColor));

    // 7 + 1 + 2 + 2 = 12 bytes are the header alone, without a single record, which has a message
    // of its own.
    WriteFile(data / "empty.kws", platform::asText(out.bytes()).substr(0, 12));
    EXPECT_EQ(reopen("empty.kws"), LoadResult::Stopped);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgKwsEmpty));
}

TEST_F(Document, HoldsAsManyWindowsAsThereCanBe)
{
    for (int count = 0; count < WinKindMax(WindowKind::Waveform); ++count) {
        const int wave = SampleWaveform();
        if (count < WinKindMax(WindowKind::Spectrum))
            SpCreate(wave);
        // Setups are made along with the screens and up to the screens' maximum. The check at the
        // end therefore relies on the maxima of all kinds adding up to `MaxWindows`.
        if (count < WinKindMax(WindowKind::Screen)) {
            SampleScreen();
            SampleSetup();
        }
    }
    ASSERT_EQ(save("all.kwf", WinAll()), SaveResult::Saved);
    ASSERT_EQ(reopen("all.kwf"), LoadResult::Complete);
    EXPECT_EQ(WinCount(), MaxWindows);
}

}  // namespace
