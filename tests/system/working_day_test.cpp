// The main road from end to end, with the keyboard alone.

#include "tests/system/system_test.h"

using namespace testing;

namespace {

class WorkingDay : public SystemTest {
protected:
    static constexpr auto MainFrame = "^Mervalind";

    void waitUntilIdle()
    {
        desktop.waitForFocus(MainFrame);
        // The program turns commands of other programs away for as long as one of the user's runs.
        ASSERT_TRUE(Eventually([&] { return program.execute("Connect") == " 0"; }));
    }

    /// Opens a dialog with `keys`, and leaves it with `answer`.
    void through(const QStringList& keys, const QString& title, const QStringList& answer = {"Return"})
    {
        desktop.press(keys);
        desktop.waitForFocus(title);
        desktop.press(answer);
    }

    void nameFile(const QString& title, const std::filesystem::path& file)
    {
        desktop.waitForFocus(title);
        desktop.type(platform::pathToScreen(file));
        desktop.press({"Return"});
        waitUntilIdle();
    }

    void leave()
    {
        desktop.press({"alt+f", "x"});
        ASSERT_EQ(process->waitForExit(), 0);
    }

    const ScratchFolder documents;
};

TEST_F(WorkingDay, FetchAnalyseSaveReopenExportPrintAndOperate)
{
    instrument.change([](simulator::State& state) { state.memories.clear(); });
    rememberConnection("[Window]\nAutoTile=1\n");
    start();
    waitUntilIdle();

    through({"ctrl+i"}, "Select Screens");
    waitUntilIdle();
    through({"alt+i", "u"}, "Select Setups");
    waitUntilIdle();
    through({"ctrl+w"}, "Select Waveforms");
    waitUntilIdle();
    EXPECT_EQ(program.execute("Reading 1,NoClip"), " 0");
    EXPECT_THAT(program.item("DDEReading").value_or("").toStdString(), HasSubstr("E+02\t"));
    desktop.press({"alt+t", "m"});
    waitUntilIdle();

    through({"ctrl+s"}, "Select Windows", {"alt+a", "Return"});
    nameFile("File Save", documents / "day.kwf");
    desktop.waitForFocus("day.kwf$");
    leave();

    start();
    waitUntilIdle();
    desktop.press({"ctrl+o"});
    nameFile("File Open", documents / "day.kwf");

    through({"ctrl+p"}, "Select Windows", {"alt+a", "Return"});
    nameFile("Print to File", documents / "day.pdf");
    EXPECT_THAT(RunTool("pdfinfo", {(documents / "day.pdf").c_str()}), ContainsRegex("Pages: +4\n"));

    // The spectrum was saved first, so it is the oldest window now.
    through({"ctrl+s"}, "Select Windows", {"End", "Return"});
    nameFile("File Save", documents / "harmonics.csv");
    EXPECT_THAT(FileContents(documents / "harmonics.csv"), AllOf(HasSubstr("Input A"), HasSubstr("\"Hz\"")));

    desktop.press({"alt+i", "e"});
    desktop.waitForFocus("Remote Control");
    // The panel drops keys for as long as it reads the screen.
    ASSERT_TRUE(Eventually([&] {
        desktop.press({"Left"});
        return !instrument.state().keys.empty();
    }));
    EXPECT_THAT(instrument.state().keys, Each(28));
    ASSERT_TRUE(Eventually([&] {
        desktop.press({"Escape"});
        return desktop.windows("Remote Control|Arrow left").isEmpty();
    }));
    waitUntilIdle();
    leave();
    EXPECT_EQ(instrument.state().baud, 1200) << "The instrument is left as it was found.";
}

}  // namespace
