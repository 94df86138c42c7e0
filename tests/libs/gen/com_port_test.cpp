#include "kw47/com_port.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <linux/serial.h>
#include <numeric>
#include <optional>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::optional<serial_icounter_struct> InjectedCounters;

}  // namespace

/// Takes the place of the C library's, to give a pseudo-terminal the error counters of a real port.
extern "C" [[gnu::visibility("default")]] int ioctl(int descriptor, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    if (request != TIOCGICOUNT || !InjectedCounters)
        return static_cast<int>(syscall(SYS_ioctl, descriptor, request, argument));
    *static_cast<serial_icounter_struct*>(argument) = *InjectedCounters;
    return 0;
}

namespace {

ByteArray Counting(std::size_t count)
{
    ByteArray bytes(count);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

/// The port is one end of a pseudo-terminal, and the test plays the instrument at the other.
class ComPort : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(unlockpt(instrument), 0);
        setenv("KW47_COM200", ptsname(instrument), 1);
        ASSERT_EQ(GenComOpen(port), 0);
    }

    void TearDown() override
    {
        GenComClose(port);
        close(instrument);
        InjectedCounters.reset();
    }

    /// Returns when the port has `expected` bytes waiting.
    void send(const ByteArray& bytes, int expected)
    {
        ASSERT_EQ(write(instrument, bytes.data(), bytes.size()), std::ssize(bytes));
        ASSERT_TRUE(QTest::qWaitFor([&] { return GenComInBufferCount(port) == expected; }));
    }

    ByteArray receive(std::size_t count)
    {
        ByteArray bytes;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            GenComOutBufferCount(port);
            for (std::uint8_t byte = 0; read(instrument, &byte, 1) == 1;)
                bytes.push_back(byte);
            return bytes.size() >= count;
        }));
        return bytes;
    }

    ByteArray input(int wanted)
    {
        ByteArray bytes(1000);
        port.Wanted = wanted;
        bytes.resize(GenComInput(port, bytes));
        return bytes;
    }

    int instrument = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ComPortRecord port{.Port = 200, .BaudRate = 1200, .InSize = 300, .OutSize = 512};
};

TEST_F(ComPort, PassesEveryByteBothWays)
{
    send(Counting(256), 256);
    EXPECT_EQ(input(1000), Counting(256));
    GenComOutput(port, Counting(256));
    EXPECT_EQ(receive(256), Counting(256));
}

TEST_F(ComPort, HandsOverWhatIsWantedAndLosesNothingWhenFull)
{
    const ByteArray all = Counting(100);
    EXPECT_TRUE(input(30).empty());
    send(all, 100);
    EXPECT_EQ(input(30), ByteArray(all.begin(), all.begin() + 30));
    EXPECT_EQ(port.InCount, 70);
    EXPECT_EQ(input(70), ByteArray(all.begin() + 30, all.end()));

    send(Counting(400), 300);
    EXPECT_EQ(input(1000), Counting(300));
    send({}, 100);
    GenComInFlush(port);
    EXPECT_EQ(GenComInBufferCount(port), 0);
}

TEST_F(ComPort, SendsAFrameInPiecesButNoPieceThatIsTooLarge)
{
    GenComOutput(port, ByteArray(600, 0xEE));
    EXPECT_EQ(port.Event, ComEvent::OutputFull);

    const ByteArray frame = Counting(2000);
    for (std::size_t start = 0; start < frame.size(); start += 500) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return GenComOutBufferCount(port) == 0; }));
        GenComOutFlush(port);
        GenComOutput(port, ByteView(frame).subspan(start, 500));
    }
    EXPECT_EQ(receive(2000), frame);
}

TEST_F(ComPort, XoffHoldsTheOutputButNotTheCaller)
{
    port.Flow = ComFlow::XonXoff;
    GenComSettingsSet(port);
    send({0x13, 'x'}, 1);
    GenComOutput(port, ByteArray(50, 0xEE));
    EXPECT_EQ(GenComOutBufferCount(port), 50);
    GenComOutFlush(port);
    GenComOutput(port, Counting(10));
    EXPECT_EQ(GenComOutBufferCount(port), 10);

    send({0x11, 'y'}, 2);
    EXPECT_EQ(receive(10), Counting(10));
}

TEST_F(ComPort, IsExclusiveAndCanBeOpenedAgain)
{
    ComPortRecord second{.Port = 200, .BaudRate = 1200, .InSize = 10, .OutSize = 10};
    EXPECT_NE(GenComOpen(second), 0);
    EXPECT_FALSE(second.Open);
    EXPECT_EQ(GenComInBufferCount(second), 0);
    EXPECT_EQ(GenComOpen(port), 0);

    port.BaudRate = 1234;
    EXPECT_NE(GenComOpen(port), 0);
    EXPECT_EQ(GenComOpen(second), 0);
    GenComClose(second);
}

TEST_F(ComPort, AHangUpIsABreak)
{
    GenComTrigger(port);
    EXPECT_EQ(port.Event, ComEvent::None);
    close(std::exchange(instrument, -1));
    GenComTrigger(port);
    EXPECT_EQ(port.Event, ComEvent::Break);
    EXPECT_EQ(GenComInBufferCount(port), 0);
}

TEST_F(ComPort, ReportsTheGravestNewLineErrorOnce)
{
    using Counts = serial_icounter_struct;
    InjectedCounters = Counts{.frame = 7};
    ASSERT_EQ(GenComOpen(port), 0);
    const std::pair<std::vector<int Counts::*>, ComEvent> cases[] = {
        {{}, ComEvent::None},
        {{&Counts::parity}, ComEvent::Parity},
        {{&Counts::parity, &Counts::buf_overrun}, ComEvent::InputOverflow},
        {{&Counts::buf_overrun, &Counts::overrun}, ComEvent::Overrun},
        {{&Counts::overrun, &Counts::frame}, ComEvent::Framing},
        {{&Counts::frame, &Counts::brk}, ComEvent::Break},
        {{&Counts::rx}, ComEvent::None},
    };
    for (const auto& [counters, event] : cases) {
        for (const auto counter : counters)
            ++(*InjectedCounters.*counter);
        GenComTrigger(port);
        GenComTrigger(port);
        EXPECT_EQ(std::exchange(port.Event, ComEvent::None), event);
    }
}

TEST_F(ComPort, NumbersStandForDevices)
{
    for (const auto& [number, name] : {std::pair{1, "ttyS0"}, {32, "ttyS31"}, {33, "ttyUSB0"}, {66, "ttyACM1"}}) {
        EXPECT_EQ(platform::comPortDevice(number), std::filesystem::path("/dev") / name);
        EXPECT_EQ(platform::comPortNumber(name), number);
    }
    EXPECT_EQ(platform::comPortNumber("ttyUSB32"), 0);
    EXPECT_TRUE(platform::ComPortExists(200));
    for (const int number : {0, 255, 256})
        EXPECT_FALSE(platform::ComPortExists(number)) << number;
}

}  // namespace
