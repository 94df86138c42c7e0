/*
 * Moves bytes between the instrument and a terminal no faster than a serial line at the port's
 * rate would, and spoils answers as a fault asks. `receive` notes the rate and the time at which
 * its bytes have fully arrived. `startAnswer` queues bursts that count from that time, and
 * `transmit` hands them over chunk by chunk as they fall due. `nextWait` turns the same times into
 * an event or a deadline for the caller's poll. With `m_fast` the line time is zero and only the
 * delays of faults remain.
 */
#include "tools/simulator/line.h"

#include <algorithm>
#include <utility>

namespace simulator {
namespace {

using namespace std::chrono_literals;

constexpr char Xon = 0x11;
constexpr char Xoff = 0x13;
// A byte takes ten bit times on the line, so 1200 baud carries 120 bytes a second.
constexpr int BitsPerByte = 10;

Time now()
{
    return std::chrono::steady_clock::now();
}

}  // namespace

std::string Line::receive()
{
    if (m_sentXoff || now() < m_receivedUntil)
        return {};
    std::string data = m_terminal.read(chunkSize());
    if (!data.empty()) {
        // The floor keeps `chunkSize` at two bytes or more and the divisor in `lineTime` above
        // zero, whatever rate the port reports.
        m_baud = std::max(baud(), 1200);
        m_receivedUntil = now() + lineTime(data.size());
    }
    return data;
}

void Line::startAnswer(Answer answer, const std::optional<Fault>& fault)
{
    m_output.clear();
    // The first chunk is timed from the end of the command, so an answer cannot overtake the bytes
    // that asked for it.
    m_sentUntil = m_receivedUntil;
    if (fault)
        queueSpoilt(std::move(answer), *fault);
    else
        m_output = {{std::move(answer.bytes)}};
}

void Line::queueSpoilt(Answer answer, const Fault& fault)
{
    // An offset past the end is cut to the length, so `substr` and `replace` cannot throw and the
    // fault strikes after the last byte.
    const std::size_t offset = std::min(fault.offset, answer.bytes.size());
    const std::string head = answer.bytes.substr(0, offset);
    const std::string tail = answer.bytes.substr(offset);
    switch (fault.kind) {
    case Fault::Kind::Answer:
        m_output = {{fault.bytes}};
        break;
    case Fault::Kind::Cut:
        m_output = {{head}};
        break;
    case Fault::Kind::Stall:
        m_output = {{head}, {tail, fault.duration}};
        break;
    case Fault::Kind::BadCheckByte:
        // Here the offset counts check bytes, not bytes, and one too large picks the last. An
        // answer without check bytes goes out unchanged.
        if (!answer.checkBytes.empty())
            answer.bytes[answer.checkBytes[std::min(fault.offset, answer.checkBytes.size() - 1)]] ^= 0x40;
        m_output = {{answer.bytes}};
        break;
    case Fault::Kind::Overwrite:
        m_output = {{answer.bytes.replace(offset, fault.bytes.size(), fault.bytes)}};
        break;
    case Fault::Kind::Noise:
        m_output = {{head + fault.bytes + tail}};
        break;
    case Fault::Kind::EndlessNoise:
        m_output = {{head + 'x'}};
        m_noisy = true;
        break;
    case Fault::Kind::Xoff:
        m_output = {{head + Xoff}, {{Xon}, fault.duration}};
        m_sentXoff = true;
        break;
    case Fault::Kind::HangUp:
        // Hanging up discards what the program has not read yet, so it is given a moment.
        m_output = {{head}, {"", 10ms, true}};
        break;
    }
}

bool Line::transmit()
{
    while (!m_output.empty() && now() >= nextChunkDue()) {
        Burst& burst = m_output.front();
        if (burst.hangsUp)
            return false;
        const std::size_t sent = m_terminal.write(std::string_view(burst.bytes).substr(0, chunkSize()));
        // The delay is taken out of the burst so that it counts once, not again for each chunk.
        // Adding to the due time instead of the present lets a late call catch up.
        m_sentUntil += std::exchange(burst.delay, 0ms) + lineTime(sent);
        burst.bytes.erase(0, sent);
        if (burst.bytes.empty())
            m_output.pop_front();
        else if (sent == 0)
            break;
    }
    if (m_output.empty()) {
        m_sentXoff = false;
        if (m_noisy) {
            // Refilled after the loop, so one call adds one burst. The 1 ms delay keeps the noise
            // from being due without pause when line time is zero.
            m_output = {{std::string(32, 'x'), 1ms}};
            m_sentUntil = now();
        }
    }
    return true;
}

void Line::lose()
{
    m_output.clear();
    m_terminal.discardQueues();
}

Line::Wait Line::nextWait() const
{
    const Time present = now();
    if (!m_open)
        return {m_terminal.openings(), present + 1h};
    Wait wait = {{m_terminal.descriptor(), 0, 0}, present + 1h};
    // Asks for an event only once its time has come. Before that it shortens the timeout, as poll
    // would otherwise return at once for bytes that may not be moved yet.
    const auto await = [&](short event, Time notBefore) {
        if (notBefore <= present)
            wait.event.events = static_cast<short>(wait.event.events | event);
        else
            wait.until = std::min(wait.until, notBefore);
    };
    if (!m_sentXoff)
        await(POLLIN, m_receivedUntil);
    if (!m_output.empty())
        await(POLLOUT, nextChunkDue());
    return wait;
}

void Line::endFault()
{
    // A delay still on the last burst means that the stalled tail, the Xon or the hang-up has not
    // begun, so it is dropped.
    const bool stalled = !m_output.empty() && m_output.back().delay > 0ms;
    if (m_sentXoff)
        m_terminal.write({&Xon, 1});
    if (stalled || m_noisy)
        m_output.clear();
    m_noisy = false;
    m_sentXoff = false;
}

/// At line speed, bytes travel in the portions in which a USB adapter hands them over: some 60 a second.
std::size_t Line::chunkSize() const
{
    return m_fast ? 4096 : static_cast<std::size_t>(m_baud / BitsPerByte / 60);
}

std::chrono::nanoseconds Line::lineTime(std::size_t count) const
{
    return m_fast ? 0ns : std::chrono::nanoseconds(1s) * static_cast<int>(count) * BitsPerByte / m_baud;
}

// A chunk is due when its last byte would have crossed the line: 16 bytes at 9600 baud come about
// 16.7 ms after the previous chunk. `m_output` must not be empty.
Time Line::nextChunkDue() const
{
    const Burst& burst = m_output.front();
    return m_sentUntil + burst.delay + lineTime(std::min(burst.bytes.size(), chunkSize()));
}

}  // namespace simulator
