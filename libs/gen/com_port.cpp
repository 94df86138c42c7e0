#include "kw47/com_port.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Buffer = LockedElems<std::uint8_t>;
using platform::LineCounters;

struct LineError {
    int LineCounters::* counter;
    ComEvent event;
};

/// The gravest first.
constexpr LineError LineErrors[] = {
    {&LineCounters::Breaks, ComEvent::Break},        {&LineCounters::FramingErrors, ComEvent::Framing},
    {&LineCounters::Overruns, ComEvent::Overrun},    {&LineCounters::BufferOverflows, ComEvent::InputOverflow},
    {&LineCounters::ParityErrors, ComEvent::Parity},
};

bool applySettings(const ComPortRecord& port)
{
    const bool given = port.Flow == ComFlow::Off || port.Flow == ComFlow::XonXoff;
    return port.Handle.configure(port.BaudRate, given ? std::optional(port.Flow == ComFlow::XonXoff) : std::nullopt);
}

void release(ComPortRecord& port)
{
    port.InCount = port.OutCount = 0;
    GenElemsFree(port.InBlock);
    GenElemsFree(port.OutBlock);
    port.Handle.close();
}

void dropFront(const Buffer& buffer, int& count, int dropped)
{
    std::shift_left(buffer.begin(), buffer.begin() + count, dropped);
    count -= dropped;
}

/// Takes from the driver what the input buffer has room for.
void ComPortDrain(ComPortRecord& port)
{
    const Buffer buffer(port.InBlock, port.InSize);
    while (port.InCount < std::ssize(buffer)) {
        const int count = port.Handle.read(buffer.subspan(port.InCount));
        if (count == 0)
            break;
        port.InCount += count;
    }
}

/// Gives the driver what it takes at once; the rest waits for the next call.
void ComPortFlushOut(ComPortRecord& port)
{
    const Buffer pending(port.OutBlock, port.OutCount);
    if (!pending.empty())
        dropFront(pending, port.OutCount, port.Handle.write(pending));
}

}  // namespace

int GenComOpen(ComPortRecord& port)
{
    GenComClose(port);
    if (!port.Handle.open(port.Port))
        return -1;
    if (!applySettings(port) || GenElemsAlloc(port.InBlock, port.InSize, 1, false) != 0 ||
        GenElemsAlloc(port.OutBlock, port.OutSize, 1, false) != 0) {
        release(port);
        return -1;
    }
    port.Counters = port.Handle.counters().value_or(LineCounters{});
    port.Open = true;
    return 0;
}

void GenComClose(ComPortRecord& port)
{
    if (std::exchange(port.Open, false))
        release(port);
}

void GenComSettingsSet(ComPortRecord& port)
{
    if (!port.Open)
        return;
    port.Handle.discardInput();
    if (port.Handle.unsent() > 0)
        port.Handle.discardOutput();
    applySettings(port);
}

int GenComInput(ComPortRecord& port, std::span<std::uint8_t> destination)
{
    const int count = std::min({GenComInBufferCount(port), port.Wanted, static_cast<int>(destination.size())});
    if (count <= 0)
        return 0;
    const Buffer buffer(port.InBlock);
    std::copy_n(buffer.begin(), count, destination.begin());
    dropFront(buffer, port.InCount, count);
    return count;
}

int GenComInBufferCount(ComPortRecord& port)
{
    if (!port.Open)
        return 0;
    ComPortDrain(port);
    return port.InCount;
}

void GenComInFlush(ComPortRecord& port)
{
    if (GenComInBufferCount(port) > 0)
        port.InCount = 0;
}

void GenComOutput(ComPortRecord& port, ByteView bytes)
{
    if (!port.Open)
        return;
    ComPortFlushOut(port);
    if (port.OutCount + std::ssize(bytes) > port.OutSize ||
        GenVbStrToGlobal(port.OutBlock, port.OutCount, bytes) != 0) {
        port.Event = ComEvent::OutputFull;
        return;
    }
    port.OutCount += static_cast<int>(bytes.size());
    ComPortFlushOut(port);
}

int GenComOutBufferCount(ComPortRecord& port)
{
    if (!port.Open)
        return port.OutCount;
    ComPortFlushOut(port);
    return port.OutCount + port.Handle.unsent();
}

void GenComOutFlush(ComPortRecord& port)
{
    if (!port.Open)
        return;
    // A purge also takes bytes that the driver counts as sent while they are still on their way.
    if (port.Handle.unsent() > 0)
        port.Handle.discardOutput();
    port.OutCount = 0;
}

void GenComTrigger(ComPortRecord& port)
{
    if (!port.Open)
        return;
    if (port.Handle.hungUp()) {
        port.Event = ComEvent::Break;
        return;
    }
    const LineCounters before = std::exchange(port.Counters, port.Handle.counters().value_or(port.Counters));
    const auto* const error = std::ranges::find_if(
        LineErrors, [&](const LineError& kind) { return port.Counters.*kind.counter != before.*kind.counter; });
    if (error != std::end(LineErrors))
        port.Event = error->event;
}
