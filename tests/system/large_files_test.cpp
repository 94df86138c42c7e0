// Files that claim more than any the program writes: it refuses them at once, and a load ends in order on request.
#include "platform/bytes.h"
#include "tests/system/system_test.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

#include <sys/types.h>

namespace {

using namespace std::chrono_literals;

constexpr auto Title = "^Mervalind";
/// The instrument's rate when switched on, to which the program switches it back at its end.
constexpr int RateFound = 1200;

class LargeFiles : public SystemTest {
protected:
    /// A window stream whose screen section holds one record that claims 0xFFFFFFF0 bytes, in 4.4 GB that take no
    /// room on the disk. Everything it claims is inside the file.
    std::filesystem::path damagedScreens() const
    {
        const auto file = program.folder / "damaged.kws";
        platform::ByteWriter out;
        out.text("KW.KWS\x1A").u8(0).u16(2).u16(4).u8(0x10).u32(0xFFFFFFF5).u8(0x33).u32(0xFFFFFFF0);
        WriteFile(file, platform::asText(out.bytes()));
        std::filesystem::resize_file(file, std::uintmax_t{4400} << 20);
        return file;
    }

    /// A window stream whose picture section holds a damaged picture and then 400 MB of empty records, in zeros that
    /// take no room on the disk. The section is as long as a picture's can be, so only a walk through it finds a
    /// record missing, and a window looks for most of its records.
    std::filesystem::path damagedPicture() const
    {
        constexpr std::uint32_t SectionLength = 400'000'000;
        const auto file = program.folder / "picture.kws";
        platform::ByteWriter out;
        out.text("KW.KWS\x1A").u8(0).u16(2).u16(4).u8(0x18).u32(SectionLength);
        const std::size_t sectionStart = out.size();
        // A header that promises 100 lines, with nothing of a PCX file in it.
        out.u8(0x38).u32(128).zeros(10).u16(99).zeros(128 - 12);
        WriteFile(file, platform::asText(out.bytes()));
        std::filesystem::resize_file(file, sectionStart + SectionLength);
        return file;
    }

    /// A recording of two channels, 15 million samples each, which is under the most that a channel takes: its load
    /// takes some seconds.
    std::filesystem::path longRecording() const
    {
        constexpr int Cycles = 15'000'000;
        const std::string cycle = "\x09\x0B\x05\x0B\x07";  // a cycle of two samples of one byte each
        std::string file = std::string("KW.KWR \0\1\1", 10) + "\2\1";
        file.reserve(file.size() + cycle.size() * Cycles);
        for (int count = 0; count < Cycles; ++count)
            file += cycle;
        const auto path = program.folder / "long.kwr";
        WriteFile(path, file);
        return path;
    }

    /// A table without header rows of six million rows, with decimal commas as spreadsheets in French and German
    /// write them, which are read cell by cell: in 72 MB its load takes some seconds, longer than the end may.
    std::filesystem::path longTable() const
    {
        constexpr int Rows = 6'000'000;
        std::string table;
        table.reserve(std::size_t{12} * Rows);
        for (int row = 0; row < Rows; ++row)
            table += std::to_string(row) + ';' + static_cast<char>('0' + row % 10) + ",5\n";
        const auto path = program.folder / "long.csv";
        WriteFile(path, table);
        return path;
    }

    /// Sends SIGTERM and waits for the end in order: with the settings written and the instrument switched back.
    void expectEndInOrder()
    {
        const auto signalled = std::chrono::system_clock::now();
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(::kill(static_cast<pid_t>(process->processId()), SIGTERM), 0);
        EXPECT_EQ(process->waitForExit(), 0);
        ended = clock.elapsed();
        EXPECT_GT(std::chrono::file_clock::to_sys(std::filesystem::last_write_time(program.settingsFile())), signalled);
        EXPECT_EQ(instrument.state().baud, RateFound);
        EXPECT_THAT(instrument.commands(), testing::Contains("PC  " + std::to_string(RateFound)));
    }

    /// Opens `file`, lets its load run for `after`, and ends the program in order. The program's account of its end
    /// on standard error holds `step`, which shows that the load still ran then.
    void expectLoadEndsInOrder(const std::filesystem::path& file, std::chrono::milliseconds after,
                               std::string_view step)
    {
        openConnected(file);
        desktop.waitForFocus(Title);
        std::this_thread::sleep_for(after);
        expectEndInOrder();
        account = process->readAllStandardError().toStdString();
        EXPECT_THAT(account, testing::HasSubstr(std::string(step)));
    }

    void TearDown() override
    {
        // Also for a check after the account was read.
        if (HasFailure() && !account.empty())
            std::cerr << "Its account of the end:\n" << account;
        SystemTest::TearDown();
    }

    /// What the program said of its end, once `expectLoadEndsInOrder` has read it.
    std::string account;

    /// The most memory that the program has held so far, in bytes.
    std::int64_t peakMemory() const
    {
        QFile status(QString("/proc/%1/status").arg(process->processId()));
        EXPECT_TRUE(status.open(QIODevice::ReadOnly));
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
        }
        return -1;
    }

    /// Connects, and then opens the file through the Open dialog.
    void openConnected(const std::filesystem::path& file)
    {
        rememberConnection();
        start();
        ASSERT_NE(instrument.state().baud, RateFound);
        desktop.waitForFocus(Title);
        desktop.press({"ctrl+o"});
        desktop.waitForFocus("^File Open$");
        desktop.type(platform::pathToScreen(file));
        desktop.press({"Return"});
    }

    /// The milliseconds from the signal to the end that `expectEndInOrder` saw.
    qint64 ended = 0;

    std::string messageShown()
    {
        desktop.press({"ctrl+c"});
        std::string text;
        EXPECT_TRUE(Eventually([&] { return !(text = desktop.clipboard().value_or("").toStdString()).empty(); }));
        return text;
    }
};

TEST_F(LargeFiles, ADamagedScreenStreamIsRefusedAtOnce)
{
    openConnected(damagedScreens());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Eventually([&] { return desktop.windows(Title).size() == 2; }));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_LT(peakMemory(), std::int64_t{300} << 20);

    desktop.waitForFocus(Title);
    EXPECT_EQ(messageShown(), "The window file \"damaged.kws\" could not be read completely. It is missing, damaged or "
                              "of another type.");
    desktop.press({"Return"});
    desktop.waitForFocus(Title);
    desktop.press({"alt+f", "x"});
    EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LargeFiles, ALoadEndsInOrderWhenTheSystemAsks)
{
    openConnected(damagedScreens());
    std::this_thread::sleep_for(3s);
    expectEndInOrder();
}

TEST_F(LargeFiles, ALongTableLoadEndsInOrderWhenTheSystemAsks)
{
    // Its load still runs, and would outlast the grace.
    expectLoadEndsInOrder(longTable(), 500ms, "the table is left unread");
}

TEST_F(LargeFiles, ALongLoadEndsInOrderWhenTheSystemAsks)
{
    expectLoadEndsInOrder(longRecording(), 1s, "the stop is requested");
    EXPECT_LT(ended, 2000 + 1500) << "The load is left unfinished.";
}

TEST_F(LargeFiles, APictureWalkEndsInOrderWhenTheSystemAsks)
{
    // Each record that the window looks for and that the section lacks costs a walk through all 400 MB: some seconds
    // in all, of which the signal comes early.
    expectLoadEndsInOrder(damagedPicture(), 300ms, "the file is left unread");
}

}  // namespace
