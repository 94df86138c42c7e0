// The main road from end to end, with the keyboard alone.

#include "tests/system/system_test.h"

#include <QImage>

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

    /// What Edit > Copy Graphics puts on the clipboard for the active window.
    QImage copiedGraphics()
    {
        desktop.press({"ctrl+g"});
        waitUntilIdle();
        return QImage::fromData(desktop.clipboard("image/png").value_or(""));
    }

    /// The rows that Edit > Copy Data puts on the clipboard for the active window.
    QStringList copiedData()
    {
        desktop.press({"alt+e", "y"});
        waitUntilIdle();
        return QString(desktop.clipboard().value_or("")).split('\n', Qt::SkipEmptyParts);
    }

    const ScratchFolder documents;
};

/// The types of the sections in a container's directory.
std::vector<int> SectionsOf(const std::string& file)
{
    const auto u16 = [&file](std::size_t at) {
        return static_cast<std::uint8_t>(file.at(at)) | static_cast<std::uint8_t>(file.at(at + 1)) << 8;
    };
    std::vector<int> types;
    for (int entry = 0; entry < u16(22); ++entry)
        types.push_back(u16(28 + 16 * entry + 8));
    return types;
}

/// The share of a page's pixels that are not white.
double InkOnPage(const std::filesystem::path& pdf, int page)
{
    const QString number = QString::number(page);
    const QImage picture = QImage::fromData(
        QByteArray::fromStdString(RunTool("pdftoppm", {"-r", "30", "-f", number, "-l", number, "-png", pdf.c_str()})));
    if (picture.isNull())
        return 0;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return static_cast<double>(ink) / (picture.width() * picture.height());
}

TEST_F(WorkingDay, FetchAnalyseSaveReopenExportPrintAndOperate)
{
    instrument.change([](simulator::State& state) {
        state.memories.clear();
        state.replayCount = 3;
    });
    rememberConnection("[Window]\nAutoTile=1\n");
    start();
    waitUntilIdle();
    EXPECT_NE(instrument.state().baud, 1200) << "The instrument is connected at a faster rate.";

    through({"ctrl+i"}, "Select Screens");
    waitUntilIdle();
    const QImage screen = copiedGraphics();
    const simulator::Picture sent = instrument.state().lastScreen;
    EXPECT_GE(screen.width(), sent.width);
    EXPECT_GE(screen.height(), sent.height);

    through({"alt+i", "u"}, "Select Setups");
    waitUntilIdle();
    const std::string setup = simulator::encodeSetup(instrument.state().setup);

    through({"ctrl+y"}, "Select Replay", {"alt+a", "alt+b", "Return"});
    waitUntilIdle();
    EXPECT_THAT(instrument.commands(), IsSupersetOf({"RP -1", "RP -2"})) << "Each of the three frames is read.";
    const QImage replayed = copiedGraphics();
    EXPECT_FALSE(replayed.isNull());
    EXPECT_NE(replayed, screen) << "The replay shows a stored screen, not the actual one.";

    through({"ctrl+w"}, "Select Waveforms");
    waitUntilIdle();
    const QStringList samples = copiedData();
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_THAT(samples.first().toStdString(), HasSubstr("Input A"));
    EXPECT_GE(samples.size(), instrument.state().sampleCount);

    EXPECT_EQ(program.execute("Reading 1,NoClip"), " 0");
    EXPECT_THAT(program.item("DDEReading").value_or("").toStdString(), HasSubstr("E+02\t"));
    desktop.press({"alt+t", "m"});
    waitUntilIdle();

    through({"ctrl+s"}, "Select Windows", {"alt+a", "Return"});
    nameFile("File Save", documents / "day.kwf");
    desktop.waitForFocus("day.kwf$");
    const std::string document = FileContents(documents / "day.kwf");
    EXPECT_THAT(document, StartsWith(std::string("KW.KWF\x1A\0", 8)));
    EXPECT_THAT(SectionsOf(document), AllOf(Contains(1), Contains(2)));
    EXPECT_THAT(document, HasSubstr(setup.substr(2))) << "The setup is kept as the instrument sent it.";
    leave();

    start();
    waitUntilIdle();
    desktop.press({"ctrl+o"});
    nameFile("File Open", documents / "day.kwf");

    // A dialog that opens another gets the keyboard back when that one closes.
    through({"alt+f", "v"}, "Print Preview", {"alt+w"});
    desktop.waitForFocus("Select Windows");
    desktop.press({"Escape"});
    desktop.waitForFocus("Print Preview");
    desktop.press({"alt+c"});
    waitUntilIdle();

    const auto pdf = documents / "day.pdf";
    through({"ctrl+p"}, "Select Windows", {"alt+a", "Return"});
    nameFile("Print to File", pdf);
    EXPECT_THAT(RunTool("pdfinfo", {pdf.c_str()}), ContainsRegex("Pages: +5\n"));
    for (int page = 1; page <= 5; ++page)
        EXPECT_GT(InkOnPage(pdf, page), 0.05) << "Page " << page << " holds no more than a frame.";

    // The spectrum was saved first, and the windows of a document keep its order.
    through({"ctrl+s"}, "Select Windows", {"Home", "Return"});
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
