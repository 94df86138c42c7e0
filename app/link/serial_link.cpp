#include "app/link/serial_link.h"

#include "app/link/connection.h"
#include "app/services/progress.h"
#include "kw47/com_port.h"
#include "platform/clock.h"
#include "texts/link.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <utility>

LinkState ComState;
// Made by `to_array`, so that a rate left out is a type that does not fit rather than a rate of 0.
std::array<int, BaudSlots> BaudTable = std::to_array({19200, 1200, 2400, 4800, 9600, 19200, 38400, 57600});

namespace {

using namespace std::chrono_literals;
using platform::Clock;

constexpr int InputBufferSize = 12288;
constexpr int OutputBufferSize = 512;
constexpr int BitsPerByte = 10;  // with start and stop bit

constexpr auto RateChangePause = 800ms;
constexpr auto DrainPause = 200ms;
constexpr auto CancelTimeout = 15ms;
constexpr auto LinePollInterval = 50ms;
constexpr auto OutputPollInterval = 5ms;

/// A long reply that trickles in is left to collect for so long, since waking up for each byte costs much more.
constexpr auto CollectingPause = 25ms;
constexpr int TricklePiece = 256;

ComPortRecord Port;

bool Busy = false;
int TurnedAwayCount = 0;
ResultCode Latch = ResultCode::Ok;
bool LineErrorPending = false;
ComEvent LastLineEvent = ComEvent::None;
/// The line is being polled; a poll from an event handler that runs meanwhile is skipped.
bool PollGuard = false;

/// When the armed time-out runs out.
std::optional<Clock::time_point> Deadline;
/// When the program must be done with the line.
std::optional<Clock::time_point> FinishLine;
/// When the instrument has settled from a switch of rate whose pause the end left out, and listens again.
Clock::time_point RateSettles;

Clock::duration lengthOf(TimeoutClass timeout)
{
    if (ComState.ConnectRunning && ComState.AbortRequested)
        return CancelTimeout;
    const int lengths[] = {ComState.ShortTimeout, ComState.MediumTimeout, ComState.LongTimeout};
    static_assert(std::extent_v<decltype(lengths)> == static_cast<std::size_t>(TimeoutClass::Count),
                  "a length for each class");
    const Clock::duration length = platform::Milliseconds(lengths[static_cast<int>(timeout)]);
    return FinishLine ? std::clamp<Clock::duration>(*FinishLine - Clock::now(), 0ms, length) : length;
}

/// True once for each time-out that runs out.
bool ComTimerTick()
{
    if (!Deadline || Clock::now() < *Deadline)
        return false;
    ComTimerStop();
    return true;
}

Clock::duration lineTime(int bytes)
{
    return Clock::duration(1s) * bytes * BitsPerByte / std::max(Port.BaudRate, 1);
}

/// Stands around a wait of the transaction that holds the link. An event handler that is turned away meanwhile finds
/// its own code in the latch, and may show it for as long as the user likes. Neither counts against the holder.
class [[nodiscard]] HolderWaits {
public:
    HolderWaits() = default;
    ~HolderWaits()
    {
        Latch = m_latch;
        if (Deadline && TurnedAwayCount != m_turnedAwayCount)
            *Deadline += Clock::now() - m_start;
        if (Deadline && FinishLine)
            Deadline = std::min(*Deadline, *FinishLine);
    }
    HolderWaits(const HolderWaits&) = delete;
    HolderWaits& operator=(const HolderWaits&) = delete;

private:
    const ResultCode m_latch = Latch;
    const int m_turnedAwayCount = TurnedAwayCount;
    const Clock::time_point m_start = Clock::now();
};

void waitForInput()
{
    const HolderWaits waiting;
    const Clock::duration left = Deadline ? *Deadline - Clock::now() : LinePollInterval;
    platform::waitForEvent(std::clamp<Clock::duration>(left, 0ms, LinePollInterval), Port.Handle.descriptor());
    ComPollEvents();
}

bool drain(Clock::duration pause)
{
    const HolderWaits waiting;
    const auto end = Clock::now() + lengthOf(TimeoutClass::Long);
    bool any = false;
    platform::pause(pause);
    while (ComInCount() > 0 && Clock::now() < end) {
        any = true;
        GenComInFlush(Port);
        platform::runPendingEvents();
        platform::pause(pause);
    }
    return any;
}

void ComLineBreak()
{
    if (ComState.ConnectRunning)
        return;
    ProgrStop();
    InsDisconnect(false);
    ComState.Lost = true;
}

}  // namespace

void ComStartup()
{
    if (ComState.PortNumber < 1 || ComState.PortNumber > MaxPortNumber)
        ComState.PortNumber = 1;
}

std::string ComPortName()
{
    return "COM" + std::to_string(ComState.PortNumber);
}

bool ComAcquire()
{
    if (!ComState.Connected)
        Latch = ResultCode::NotConnected;
    else
        Latch = std::exchange(Busy, true) ? ResultCode::Busy : ResultCode::Ok;
    if (Latch == ResultCode::Busy)
        ++TurnedAwayCount;
    return Latch == ResultCode::Ok;
}

void ComRelease()
{
    ComTimerStop();
    Busy = false;
}

bool ComIsAcquired()
{
    return Busy;
}

void ComSetError(ResultCode code)
{
    if (Latch == ResultCode::Ok)
        Latch = code;
}

ResultCode ComReplaceError(ResultCode code)
{
    return std::exchange(Latch, code);
}

ResultCode ComGetError()
{
    // What has happened on the line is for the holder to find, and not for a caller that was turned away.
    if (Busy && Latch == ResultCode::Busy)
        return Latch;
    if (std::exchange(LineErrorPending, false))
        ComSetError(ResultCode::LineError);
    if (ComTimerTick())
        ComSetError(ResultCode::TimedOut);
    return Latch;
}

void ComSetPort(int port, int rate)
{
    ComClose();
    Port = {};
    Port.Port = port;
    Port.BaudRate = rate;
    Port.InSize = InputBufferSize;
    Port.OutSize = OutputBufferSize;
    LineErrorPending = false;
    ComTimerStop();
}

bool ComOpen()
{
    return GenComOpen(Port) == 0;
}

void ComClose()
{
    GenComClose(Port);
}

bool ComIsOpen()
{
    return Port.Open;
}

void ComSetBaud(int rate)
{
    if (!ComIsOpen())
        return;
    Port.BaudRate = rate;
    GenComSettingsSet(Port);
    // At the end, where the port's closing may be all that follows, the pause waits for the next command instead.
    if (FinishLine)
        RateSettles = Clock::now() + RateChangePause;
    else
        platform::pause(RateChangePause);
    BaudTable[0] = rate;
}

void ComSetXonXoff(bool on)
{
    Port.Flow = on ? ComFlow::XonXoff : ComFlow::Off;
    GenComSettingsSet(Port);
}

void ComWrite(ByteView bytes)
{
    if (const auto now = Clock::now(); now < RateSettles)
        platform::pause(std::min(RateSettles, FinishLine.value_or(RateSettles)) - now);
    GenComOutput(Port, bytes);
}

int ComOutCount()
{
    return GenComOutBufferCount(Port);
}

void ComFlushOut()
{
    GenComOutFlush(Port);
}

void ComWaitForOutput()
{
    const HolderWaits waiting;
    platform::waitForEvent(OutputPollInterval);
    ComPollEvents();
}

int ComInCount()
{
    return GenComInBufferCount(Port);
}

ByteArray ComRead(int count)
{
    Port.Wanted = std::clamp(count, 0, InputBufferSize);
    ByteArray bytes(Port.Wanted);
    bytes.resize(GenComInput(Port, bytes));
    return bytes;
}

ByteArray ComReadExact(int count, bool showProgress)
{
    ByteArray bytes;
    for (int missing = count; missing > 0;) {
        if (!ComOk())
            return {};
        const ByteArray piece = ComRead(missing);
        if (piece.empty()) {
            // A time-out that expires just as the acknowledge arrives is used up without having ended anything.
            if (!Deadline)
                ComTimerArm(TimeoutClass::Short);
            waitForInput();
            continue;
        }

        bytes.insert(bytes.end(), piece.begin(), piece.end());
        missing -= static_cast<int>(piece.size());
        {
            const HolderWaits waiting;
            if (showProgress)
                ProgrAdd(std::ssize(piece));
            if (piece.size() < TricklePiece && lineTime(missing) > CollectingPause)
                platform::pause(CollectingPause);
        }
        if (missing > 0)
            ComTimerArm(TimeoutClass::Medium);
    }
    return bytes;
}

void ComFlushIn()
{
    drain({});
}

void ComDiscardInput()
{
    GenComInFlush(Port);
}

bool ComDrain()
{
    return drain({});
}

bool ComDrainSlow()
{
    return drain(DrainPause);
}

void ComTimerArm(TimeoutClass timeout)
{
    const HolderWaits waiting;
    platform::runPendingEvents();
    Deadline = Clock::now() + lengthOf(timeout);
}

void ComTimerStop()
{
    Deadline.reset();
}

void ComCancel()
{
    ComState.AbortRequested = true;
    if (Deadline)
        Deadline = Clock::now() + CancelTimeout;
}

void ComFinishWithin(int left)
{
    FinishLine = Clock::now() + platform::Milliseconds(std::max(left, 0));
    if (Deadline)
        Deadline = std::min(*Deadline, *FinishLine);
}

bool ComPastFinishLine()
{
    return FinishLine && Clock::now() >= *FinishLine;
}

void ComPollEvents()
{
    if (PollGuard)
        return;
    const QScopedValueRollback guard(PollGuard, true);
    if (!ComState.Connected)
        return;
    GenComTrigger(Port);
    const ComEvent event = std::exchange(Port.Event, ComEvent::None);
    // Input that overflowed shows itself as a reply that is too short.
    if (event == ComEvent::None || event == ComEvent::InputOverflow)
        return;
    if (event == ComEvent::Break)
        ComLineBreak();
    LastLineEvent = event;
    LineErrorPending = true;
}

TextId ComErrorMsgId()
{
    switch (LastLineEvent) {
    case ComEvent::Break:
        return {};
    case ComEvent::Framing:
        return Text::LineFraming;
    case ComEvent::Overrun:
        return Text::LineOverrun;
    case ComEvent::InputOverflow:
        return Text::LineInputOverflow;
    case ComEvent::Parity:
        return Text::LineParity;
    case ComEvent::OutputFull:
        return Text::LineOutputFull;
    default:
        return Text::LineOtherError;
    }
}
