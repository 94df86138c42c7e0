/*
 * Reads screens from a simulated instrument into windows and recordings. A test connects a model
 * with a firmware version, sets the shared StoredTransfers, RecTarget or ScreenDefaults where it
 * needs them, and only then starts the transfer, which works from those settings. Results are
 * checked on both sides: the windows, files and messages here, and the QP queries in the
 * instrument's log.
 */
#include "app/screens/screen_transfer.h"

#include "app/link/operations/settings.h"
#include "app/screens/screen_window.h"
#include "app/transfers/recording.h"
#include "app/transfers/selection_commands.h"
#include "tests/app/screens/shown.h"
#include "tests/support/link_test.h"
#include "tests/support/sent_screen.h"
#include "texts/screens.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

ItemSelection Memories(std::initializer_list<int> memories)
{
    // Starting from an empty value leaves the memories that are not listed unselected.
    ItemSelection selection{};
    for (const int memory : memories)
        selection[memory].Selected = true;
    return selection;
}

class ScreenTransfer : public LinkTest {
protected:
    // Filters a copy of the log and does not clear it, so the counts add up over several transfers
    // until clearLog is called.
    std::vector<std::string> screenQueries()
    {
        std::vector<std::string> commands = instrument().commands();
        std::erase_if(commands, [](const std::string& command) { return !command.starts_with("QP"); });
        return commands;
    }
};

TEST_F(ScreenTransfer, EachFamilyShowsItsScreenPixelForPixel)
{
    // With the 4:3 ratio on, a square screen would be stretched and could not be compared pixel
    // for pixel.
    ScreenDefaults.Ratio43 = false;
    // The model and its firmware decide the query: the 551C asks with 11 at version 6.9 and with
    // 12 from 7 on. The last value is the palette for the expected picture.
    const std::tuple<const char*, double, const char*, int> cases[] = {
        {"311", 2, "QP 0,10,B", 0},     {"557", 5, "QP 0,10,B", 0},  {"551B", 7, "QP 0,12,B", 1},
        {"551C", 6.9, "QP 0,11,B", 0},  {"551C", 7, "QP 0,12,B", 0}, {"742C", 7, "QP 0,12,B", 0},
        {"540-329", 9, "QP 0,12,B", 0},
    };
    for (const auto& [model, firmware, query, palette] : cases) {
        connectTo(model, firmware);
        ScCmdReadActual();
        EXPECT_THAT(screenQueries(), ElementsAre(query)) << model;
        const QImage shown = ShownPicture(LastCreatedWindow);
        // Eight pixels on each side are the window's own margin, which the instrument did not
        // send.
        EXPECT_EQ(shown.copy(shown.rect().adjusted(8, 8, -8, -8)), SentScreen(instrument().state().lastScreen, palette))
            << model;
        // The innermost margin pixel belongs to the border line, black on these models but left
        // white on the 31x family.
        EXPECT_EQ(qGray(shown.pixel(7, 7)), InsIs31x(ConnectedType) ? 255 : 0) << model << ": the border line";
        EXPECT_TRUE(WinIsModified(LastCreatedWindow));
    }
    EXPECT_EQ(WinCount(), std::ssize(cases));
}

TEST_F(ScreenTransfer, OldFirmwareFallsBackOnThePrinterStream)
{
    connectTo("551", 3);
    // Without compressed output the first query fails, and the plain QP follows as the second
    // attempt.
    instrument().change([](simulator::State& state) { state.printsCompressed = false; });
    ScreenDefaults.ColFg = 0x0000FF;
    ScCmdReadActual();
    EXPECT_THAT(screenQueries(), ElementsAre("QP 0,10,B", "QP"));

    const QImage shown = ShownPicture(ActiveWindow);
    // The square screen is 256 by 256 with its margins, so 240 without them. The 4:3 ratio widens
    // 240 to 320, and the two margins of 8 make 336.
    ASSERT_EQ(shown.size(), QSize(336, 256));
    // The border line is two pixels thick, at insets 6 and 7, and red like the foreground, while
    // inset 5 is still background. It is checked at the left and at the bottom edge.
    for (const int inset : {5, 6, 7}) {
        const QRgb expected = inset == 5 ? qRgb(255, 255, 255) : qRgb(255, 0, 0);
        EXPECT_EQ(shown.pixel(inset, 100), expected);
        EXPECT_EQ(shown.pixel(100, 255 - inset), expected);
    }
    ScMenuRatio();
    EXPECT_EQ(ClientSize(ActiveWindow), QSize(256, 256));
}

TEST_F(ScreenTransfer, OverwritingReusesTheWindowWithItsColors)
{
    connectTo("312", 2);
    ScCmdReadActual();
    const int window = ActiveWindow;
    // Yellow, set directly in the record, would be lost if the transfer opened a new window or
    // reset the colors.
    ScRecord(window).ColBg = 0x00FFFF;

    StoredTransfers[TransferKind::Screen] = {.AcqTimes = 2, .NewMode = ResultMode::Overwrite};
    ScMenuRead(true);
    // One query comes from the first reading and two from the series of AcqTimes.
    EXPECT_EQ(screenQueries().size(), 3U);
    EXPECT_THAT(WinAll(), ElementsAre(window));
    EXPECT_EQ(ShownPicture(window).pixel(7, 7), qRgb(255, 255, 0)) << "these models have no border line";
}

TEST_F(ScreenTransfer, EmptyMemoriesAreOnlyReportedWhenTheyWereSingledOut)
{
    connectTo("311", 2);
    ScRdScreens(false, Memories({2, 3, 5}));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgScreenMemoryEmpty));
    EXPECT_THAT(lastMessageText().toStdString(), testing::HasSubstr("Screen 3"));
    // The empty memory 3 does not end the reading, so 5 still arrives after it.
    EXPECT_EQ(ScRecord(LastCreatedWindow).MemoryNo, 5);

    instrument().clearLog();
    StoredTransfers[TransferKind::Screen] = {.AcqTimes = 2, .NewMode = ResultMode::Record};
    RecTarget = {.Folder = folder.path(), .Name = "screens", .Extension = "BMP"};
    // The folder of a recording has to exist beforehand. The next test removes it to make saving
    // fail.
    std::filesystem::create_directory(folder / "screens");
    ScRdScreens(true, Memories({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_THAT(takeMessages(), IsEmpty());
    // The first pass asks for all 11, of which 4 hold a screen, and the second asks for those 4
    // only.
    EXPECT_EQ(screenQueries().size(), 11U + 4) << "the second pass leaves them out";
    EXPECT_EQ(WinCount(), 4);
}

TEST_F(ScreenTransfer, RecordingSavesEveryTransferAndAScreenThatCannotBeSavedEndsTheSeries)
{
    connectTo("312", 2);
    const std::filesystem::path run = folder / "screens";
    std::filesystem::create_directory(run);
    RecTarget = {.Folder = folder.path(), .Name = "screens", .Extension = "BMP"};
    StoredTransfers[TransferKind::Screen] = {.AcqTimes = 2, .NewMode = ResultMode::Record};
    ScMenuRead(true);
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(run))
        files.push_back(file.path().filename());
    // A directory is listed in no fixed order.
    EXPECT_THAT(files, testing::UnorderedElementsAre("rec1.BMP", "rec2.BMP"));
    EXPECT_THAT(takeMessages(), IsEmpty());

    // With the folder gone the first of three transfers cannot be saved, so the other two are
    // never asked for.
    std::filesystem::remove_all(run);
    instrument().clearLog();
    StoredTransfers[TransferKind::Screen].AcqTimes = 3;
    ScMenuRead(true);
    EXPECT_EQ(screenQueries().size(), 1U);
    EXPECT_EQ(takeMessages().size(), 1U);
}

TEST_F(ScreenTransfer, AnUnusableScreenEndsTheSeriesWithoutAWindow)
{
    connectTo("557C", 7);
    // A screen without rows arrives, but no picture can be made from it. Memory 1 must not be
    // asked for afterwards.
    instrument().change([](simulator::State& state) { state.screen = {.width = 320, .height = 0}; });
    ScRdScreens(false, Memories({0, 1}));
    EXPECT_THAT(takeMessages(), ElementsAre(ErrTextOf(ResultCode::BadReply).Id));
    EXPECT_EQ(screenQueries().size(), 1U);
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(ScreenTransfer, AReplayReadsOnlyScreensIntoOneWindow)
{
    connectTo("540-329", 9);
    // The traces are selected as well, to show that a transfer of screens leaves them alone.
    ReplaySelection.Wave.fill(true);
    ItemSelection selection = Memories({0, 1});
    // The range from -2 to 0 covers three screens, which become the three frames of a single
    // window, even though memory 1 is selected too.
    selection[0] = {.Selected = true, .From = -2, .To = 0, .Kind = RangeMode::FromTo};
    ScRdScreens(false, selection);
    ASSERT_EQ(WinCount(), 1);
    EXPECT_EQ(ScFrameCount(LastCreatedWindow), 3);
}

}  // namespace
