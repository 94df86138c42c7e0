/*
 * Runs the program through its start-up and judges it from outside: by its windows and clipboard,
 * its answers to remote calls, its exit status and the settings file it leaves. A test puts
 * settings, files or libraries in place, starts the program, drives it with keys and waits for its
 * end. start() returns once the start-up is over, so a test that must act on the greeting or on a
 * message during start-up uses program.start() instead. The settings file carries state from one
 * run to the next, and its contents are read after the run has exited.
 */
#include "tests/system/system_test.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Anchored at both ends, so that the window titled MervalindQuandrelix does not match.
constexpr auto Title = "^Mervalind$";
constexpr QSize SplashSize(464, 300);

class Startup : public SystemTest {
protected:
    // Keeps the file's order and lists a repeated section twice, so ElementsAre also catches a
    // moved or doubled section.
    std::vector<std::string> sections() const
    {
        std::vector<std::string> names;
        const QString text = QString::fromStdString(FileContents(program.settingsFile()));
        for (const auto& match : QRegularExpression(R"((?m)^\[(\w+)\])").globalMatch(text))
            names.push_back(match.captured(1).toStdString());
        return names;
    }

    // Needs the frame to get the focus first, since the keys go to whichever window has it.
    void exitByMenu()
    {
        desktop.waitForFocus(Title);
        desktop.press({"alt+f", "x"});
        EXPECT_EQ(process->waitForExit(), 0);
    }
};

TEST_F(Startup, TheFirstRunGreetsOffersToConnectAndWritesEverySection)
{
    QElapsedTimer clock;
    clock.start();
    process = program.start();
    EXPECT_EQ(desktop.geometry(desktop.waitForWindow(Title)).size(), SplashSize);
    EXPECT_EQ(program.execute("Connect"), " 26");
    EXPECT_TRUE(program.call("Open"));
    EXPECT_EQ(program.item("DDEStatus"), " 26");

    desktop.waitForFocus("Connect");
    // The clock started before the program did, so a slow machine can only lengthen this time,
    // never fail the check.
    EXPECT_GT(clock.elapsed(), 4700);
    desktop.press({"Escape"});
    program.waitUntilReady();
    EXPECT_TRUE(desktop.property(desktop.waitForFocus(Title), "_NET_WM_STATE").contains("MAXIMIZED_VERT"));

    exitByMenu();
    EXPECT_THAT(sections(), ElementsAre("Mervalind", "File", "Print", "Transfer", "Rec", "Instrument", "Screen",
                                        "Waveform", "Spectrum", "Setup", "Window"));
    EXPECT_THAT(FileContents(program.settingsFile()), HasSubstr("WinState=2\r\n"));
    EXPECT_THAT(FileContents(program.settingsFile()), HasSubstr("[Window]\r\nToolbar=1\r\nStatusbar=1\r\nAutoTile=0"));

    // Closing the greeting only cuts it short.
    process = program.start();
    desktop.waitForFocus(Title);
    // Restarted once the greeting has the focus, so the time covers only the step from closing it
    // to the offer. The bound of 3000 ms lies well below the 4700 ms that the uncut greeting
    // exceeded above.
    clock.restart();
    desktop.press({"alt+F4"});
    desktop.waitForFocus("Connect");
    EXPECT_LT(clock.elapsed(), 3000);
    desktop.press({"Escape"});
    program.waitUntilReady();
    exitByMenu();
}

TEST_F(Startup, ARestartRestoresThePlaceAndTheConnection)
{
    // Stored lengths are 15 to the pixel: 1500 / 15 = 100 for left and top, 13500 / 15 = 900 wide,
    // 9000 / 15 = 600 high.
    rememberConnection("[Mervalind]\nWinState=0\nWinLeft=1500\nWinTop=1500\nWinWidth=13500\nWinHeight=9000\n");
    start();
    const QString frame = desktop.waitForFocus(Title);
    EXPECT_EQ(desktop.geometry(frame), QRect(100, 100, 900, 600));
    const QRect moved = desktop.moveWindow(frame, {200, 150}, QSize(1000, 500));
    EXPECT_EQ(desktop.moveWindow(frame, {200, 150}, QSize(1000, 500)), moved) << "It is there already.";
    exitByMenu();
    // Back at 1200 after the exit, so the different rate after the second start can only come from
    // a new connection.
    EXPECT_EQ(instrument.state().baud, 1200);

    start();
    EXPECT_EQ(desktop.geometry(desktop.waitForFocus(Title)), moved);
    EXPECT_NE(instrument.state().baud, 1200);
}

TEST_F(Startup, ASecondCopySaysSoAndEndsButACrashLeavesNoLock)
{
    start({"-s"});
    // Kept in a variable of its own, because process must go on holding the first copy, which is
    // killed below.
    const auto second = program.start();
    desktop.waitForFocus(Title);
    desktop.press({"Return"});
    EXPECT_EQ(second->waitForExit(), 1);
    EXPECT_FALSE(std::filesystem::exists(program.settingsFile()));
    // The first copy still answers after the second has ended.
    EXPECT_EQ(program.execute("nothing"), " 25");

    process->kill();
    // The killed copy must be gone before the next start, or that one would count as a second
    // copy. Its status does not matter here.
    process->waitForExit();
    start({"-s"});
}

TEST_F(Startup, WithoutTheLanguageLibraryItWarnsAndWritesNothing)
{
    for (const char* file : {"kw47lng.so", "kw47gen.so"}) {
        const auto path = program.folder / file;
        std::filesystem::rename(path, program.folder / "away");
        // Not start(), which would wait for a readiness that this run never reaches.
        process = program.start();
        desktop.waitForFocus("^MervalindQuandrelix$");
        desktop.press({"ctrl+c"});
        EXPECT_TRUE(Eventually([&] {
            return desktop.clipboard() == QString("Mervalind library ") + file +
                                              " can not be loaded.\nRun setup again.\nMervalindQuandrelix aborted.";
        })) << file
            << ": " << desktop.clipboard().value_or("").toStdString();
        desktop.press({"Return"});
        EXPECT_EQ(process->waitForExit(), 1) << file;
        EXPECT_FALSE(std::filesystem::exists(program.settingsFile())) << file;
        // Put back before the next pass, so that one library is missing at a time.
        std::filesystem::rename(program.folder / "away", path);
    }

    // A library that only a feature needs is missed when the feature starts.
    std::filesystem::remove(program.folder / "kw47img.so");
    rememberConnection();
    start({"-s"});
    // Runs as a process of its own, so that the test can answer the message before it waits for
    // the call to end.
    const auto client = program.startCall("Execute", {"Screen"});
    desktop.waitForFocus(Title);
    desktop.press({"ctrl+c"});
    EXPECT_TRUE(Eventually([&] { return desktop.clipboard() == "kw47img.so  library not found."; }))
        << desktop.clipboard().value_or("").toStdString();
    desktop.press({"Return"});
    EXPECT_EQ(client->waitForExit(), 0);
    EXPECT_TRUE(program.call("Execute", {"Exit"}));
    EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(Startup, DamagedOrUnwritableSettingsDoNoHarm)
{
    start({"-s"});
    program.call("Execute", {"Exit"});
    ASSERT_EQ(process->waitForExit(), 0);
    const QString good = QString::fromStdString(FileContents(program.settingsFile()));

    for (const char* value : {"=-99999999999", "=-7", "=30000", "=1E999", "=\x01\xFF[="}) {
        // Damages every value at once, on a fresh copy of the good text. The pattern stops before
        // the carriage return, so "WinState=2\r\n" becomes "WinState=-7\r\n" and the lines stay
        // whole.
        WriteFile(program.settingsFile(), QString(good).replace(QRegularExpression("=[^\r]*"), value).toStdString());
        start({"-s"});
        program.call("Execute", {"Exit"});
        EXPECT_EQ(process->waitForExit(), 0) << value;
    }

    // A folder in its place stops even a user who may write everywhere.
    std::filesystem::remove(program.settingsFile());
    std::filesystem::create_directory(program.settingsFile());
    start({"-s"});
    program.call("Execute", {"Exit"});
    EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(Startup, AFileOnTheCommandLineIsOpenedInPlaceOfConnecting)
{
    const auto file = program.folder / "my picture.bmp";
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(platform::pathToScreen(file)));
    rememberConnection();

    // The quotes are part of the argument itself, around a path with a space in it.
    start({'"' + platform::pathToScreen(file) + '"'});
    desktop.waitForFocus(Title);
    const auto pictureShown = [&] {
        const QImage screen = desktop.screenshot();
        int magenta = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x)
                magenta += screen.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
        }
        // 120 * 80 = 9600 pixels show that the whole picture is visible. More are allowed, as
        // other things on the screen may have the colour.
        return magenta >= picture.width() * picture.height();
    };
    EXPECT_TRUE(Eventually(pictureShown, std::chrono::seconds(10)));
    // The settings ask for a connection, yet the instrument has heard nothing.
    EXPECT_THAT(instrument.commands(), testing::IsEmpty());
    exitByMenu();
    EXPECT_EQ(settings().value("File", "Name"), "my picture.bmp");
}

TEST_F(Startup, ADocumentTooLargeToOpenIsRefusedAndTheStartGoesOn)
{
    // A container's header with an empty directory, and 2.5 GB behind it that take no room on the disk.
    const auto file = program.folder / "large.kwf";
    // The length of 10 is given because the text contains zero bytes, at the first of which it
    // would otherwise end. With the 18 zeros the header has 28 bytes.
    WriteFile(file, std::string("KW.KWF\x1A\0\x01\0", 10) + std::string(18, '\0'));
    // 2500 * 2^20 = 2,621,440,000 bytes, more than a signed 32-bit number holds, hence the wide
    // type before the shift.
    std::filesystem::resize_file(file, std::uintmax_t{2500} << 20);
    rememberConnection();

    process = program.start({platform::pathToScreen(file)});
    // The frame and the message share a title, so two matches mean that the message is up.
    ASSERT_TRUE(Eventually([&] { return desktop.windows(Title).size() == 2; }));
    desktop.waitForFocus(Title);
    desktop.press({"ctrl+c"});
    EXPECT_TRUE(Eventually([&] {
        return desktop.clipboard() == "The document \"large.kwf\" could not be read completely. It is missing, damaged "
                                      "or of another type.";
    })) << desktop.clipboard().value_or("").toStdString();
    desktop.press({"Return"});
    program.waitUntilReady();
    EXPECT_TRUE(Eventually([&] { return instrument.state().baud != 1200; }));
    exitByMenu();
}

TEST_F(Startup, TheFileDialogLeavesNothingInTheHomeFolder)
{
    const std::filesystem::path home = desktop.environment.value("HOME").toStdString();
    const auto entries = [&home] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            found.push_back(entry.path());
        // The directory iterator promises no order, and the two lists are compared element by
        // element.
        std::ranges::sort(found);
        return found;
    };
    rememberConnection();
    start();
    desktop.waitForFocus(Title);
    // Taken once the program is up, so that files written during start-up are not blamed on the
    // dialog.
    const auto before = entries();

    desktop.press({"alt+f", "o"});
    desktop.waitForFocus("^File Open$");
    desktop.press({"Escape"});
    exitByMenu();
    EXPECT_EQ(entries(), before);
}

TEST_F(Startup, AServerStaysMinimisedAndKeepsTheStoredState)
{
    WriteFile(program.settingsFile(), "[Mervalind]\nWinState=0\n");
    start({"-s"});
    QString frame;
    // Also stores the window's id in frame, which the activation below uses. The id is the text
    // after "# " in the output of xprop, a single one while the frame is the only client.
    const auto minimised = [&] {
        frame = QString(desktop.run("xprop", {"-root", "_NET_CLIENT_LIST"}).value_or("")).section("# ", 1).trimmed();
        return desktop.property(frame, "WM_STATE").contains("Iconic");
    };
    // Tells the message from the frame by its height, as both have the same title.
    const auto messageShown = [&] {
        const QStringList shown = desktop.windows(Title);
        return !shown.isEmpty() && desktop.geometry(shown.last()).height() < 200;
    };
    ASSERT_TRUE(Eventually(minimised));

    desktop.run("xdotool", {"windowactivate", frame});
    ASSERT_TRUE(Eventually([&] { return desktop.windows(Title).size() == 2 && messageShown(); }));
    desktop.press({"Return"});
    ASSERT_TRUE(Eventually(minimised));

    program.call("Execute", {"Exit"});
    EXPECT_EQ(process->waitForExit(), 0);
    // The run was minimised throughout, but the stored 0 must survive it.
    EXPECT_EQ(settings().value("Mervalind", "WinState"), "0");
}

}  // namespace
