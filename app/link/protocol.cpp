/*
 * Runs the exchanges with the instrument: a command goes out, an acknowledge line comes back, and
 * a query gets a line of data after it. `InsTransact` does one bare exchange; `InsTransactChecked`
 * looks closer at a refusal and puts the outcome into the error latch, where callers find it. The
 * readers for lines, fixed text and binary blocks report through the same latch. `InsCmd`,
 * `InsQuery` and the readers do not take the link, so their caller has to hold a
 * `LinkTransaction`; `InsRunCommand`, `InsRunQuery` and `InsUpload` take it themselves.
 */
#include "app/link/protocol.h"

#include "app/link/result_code.h"
#include "app/services/byte_arrays.h"
#include "app/services/progress.h"
#include "platform/clock.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

/// Fits into the port's output buffer.
constexpr std::size_t LongestPiece = 500;

/// Only longer frames, which are uploads, move the progress display.
constexpr std::size_t LongestCommand = 30;

/// In the status byte: the command does not suit the instrument's present state.
constexpr int WrongStateBit = 8;

enum class Reply { None, Line };

// Carries the code beside the line, because `InsTransact` puts the caller's own code back into the
// latch.
struct Exchange {
    ResultCode Result;
    ByteArray Line = {};
};

/// For a step that lets events run, whose handlers would leave their code in the latch if they were turned away.
void keepingLatch(const std::function<void()>& step)
{
    const ResultCode own = ComGetError();
    step();
    ComReplaceError(own);
}

void writePiece(ByteView piece, TimeoutClass timeout, bool showProgress)
{
    ComWrite(piece);
    // Waits until the output buffer is empty. Whenever it shrinks, the timer starts anew, so the
    // timeout limits a standstill and not the whole piece. If 500 bytes were queued and 380 are
    // left, the progress moves by 120 and the wait goes on from 380.
    for (int queued = static_cast<int>(piece.size()); queued > 0 && ComOk();) {
        const int left = ComOutCount();
        if (left >= queued) {
            ComWaitForOutput();
            continue;
        }
        if (showProgress)
            keepingLatch([&] { ProgrAdd(queued - left); });
        ComTimerArm(timeout);
        queued = left;
    }
}

void writeCommand(std::string_view command, TimeoutClass timeout)
{
    // Uploaded data comes through here as well and gets the same carriage return.
    const ByteArray frame = BaConcat(BaFromStr(command), BaOne(CarriageReturn));
    ComTimerArm(timeout);
    for (ByteView rest = frame; !rest.empty() && ComOk();) {
        const ByteView piece = rest.first(std::min(rest.size(), LongestPiece));
        // The size of the whole frame decides, so the short last piece of an upload still counts:
        // 1201 bytes go as 500, 500 and 201.
        writePiece(piece, timeout, frame.size() > LongestCommand);
        rest = rest.subspan(piece.size());
    }
    // What is still queued must not reach the instrument after the command has been given up.
    if (!ComOk())
        ComFlushOut();
}

void InsReadAck()
{
    // The acknowledge is no part of the data that the progress display counts.
    const SuspendedProgress uncounted;
    const ByteArray line = InsReadLine(CarriageReturn);
    // A line error keeps its own code. Other failures to read the line, a timeout among them,
    // become `BadAcknowledge`.
    if (ComGetError() == ResultCode::LineError)
        return;
    // A digit and its carriage return. The digit is cast as it is, so the `ResultCode` values 0 to
    // 6 have to keep the instrument's numbering.
    const bool valid = line.size() == 2 && line[0] >= '0' && line[0] <= '6';
    ComReplaceError(valid ? static_cast<ResultCode>(line[0] - '0') : ResultCode::BadAcknowledge);
}

/// Leaves the latch as it finds it.
Exchange InsTransact(std::string_view command, Reply reply, TimeoutClass timeout)
{
    if (!ComState.Connected)
        return {ResultCode::NotConnected};

    const ResultCode callersError = ComGetError();
    // The steps below stop at an error in the latch, so one from before would keep the command
    // from being sent.
    ComReplaceError(ResultCode::Ok);
    ComTimerStop();
    // Left-over bytes of an earlier reply would be taken for the acknowledge.
    ComFlushIn();
    writeCommand(command, timeout);
    if (ComOk())
        InsReadAck();
    ByteArray line = reply == Reply::Line ? InsReadLine(CarriageReturn) : ByteArray();
    ComTimerStop();

    const ResultCode result = ComGetError();
    ComReplaceError(callersError);
    return {result, std::move(line)};
}

int InsStatusByte()
{
    // Goes through the bare exchange: the checked one would answer a refused "ST" by asking for
    // the status again.
    return BaDecPrefix(InsTransact("ST", Reply::Line, TimeoutClass::Short).Line);
}

ByteArray InsTransactChecked(std::string_view command, Reply reply, TimeoutClass timeout)
{
    auto [result, line] = InsTransact(command, reply, timeout);
    // Asked only after a refusal. A status of 24 has the bit 8 set and gives `WrongState`; 16 has
    // not, and stays `Refused`.
    if (result == ResultCode::Refused && (InsStatusByte() & WrongStateBit) != 0)
        result = ResultCode::WrongState;
    // Replaces whatever the latch held, success included, so that `ComOk` afterwards speaks of
    // this command alone.
    ComReplaceError(result);
    return result == ResultCode::Ok ? line : ByteArray();
}

}  // namespace

bool InsCmd(std::string_view command, TimeoutClass timeout)
{
    InsTransactChecked(command, Reply::None, timeout);
    return ComOk();
}

ByteArray InsQuery(std::string_view command, TimeoutClass timeout)
{
    return InsTransactChecked(command, Reply::Line, timeout);
}

ResultCode InsRunCommand(std::string_view command, TimeoutClass timeout, std::chrono::milliseconds pause)
{
    if (const LinkTransaction link; link.acquired()) {
        InsCmd(command, timeout);
        // The link is still held during the pause, so no other transfer disturbs an instrument
        // that is settling.
        InsPauseIfOk(pause);
    }
    return ComGetError();
}

ByteArray InsRunQuery(std::string_view command, TimeoutClass timeout)
{
    const LinkTransaction link;
    return link.acquired() ? InsQuery(command, timeout) : ByteArray();
}

std::string InsSignedArgument(int number)
{
    // The minus sign takes the place of the second blank: 7 gives "  7" and -7 gives " -7".
    return (number < 0 ? " " : "  ") + std::to_string(number);
}

void InsPauseIfOk(std::chrono::milliseconds pause)
{
    if (ComOk())
        keepingLatch([pause] { platform::pause(pause); });
}

void InsReportError()
{
    MsgShowResultCode(ComGetError());
}

ByteArray InsReadLine(std::uint8_t terminator)
{
    ByteArray line;
    // Goes byte by byte, as the length is not known ahead. The terminator stays in the line, and a
    // line that reaches the limit without one is a bad reply.
    while (line.size() < MaxReplyLength) {
        const ByteArray next = ComReadExact(1, true);
        if (next.empty())
            return {};
        line.push_back(next.front());
        if (next.front() == terminator)
            return line;
    }
    ComSetError(ResultCode::BadReply);
    return {};
}

bool InsExpect(std::string_view expected)
{
    // The bytes are used up even when they do not match.
    const ByteArray bytes = ComReadExact(static_cast<int>(expected.size()), false);
    if (platform::asText(bytes) == expected)
        return true;
    ComSetError(ResultCode::BadReply);
    return false;
}

bool InsSkipBadReply()
{
    ComTimerStop();
    const ResultCode code = ComGetError();
    // After these codes, the rest of a reply may still be on its way. For others nothing is
    // drained, and the answer is false.
    const bool misread =
        code == ResultCode::BadReply || code == ResultCode::BadChecksum || code == ResultCode::BadAcknowledge;
    return misread && ComDrainSlow();
}

std::optional<BinaryBlock> InsReadBlock(std::optional<BlockCode> expected, std::optional<int> estimate)
{
    // The width has to be known before the code is read, so it follows from the expected code and
    // not from the one that arrives.
    const int lengthWidth = InsLengthWidth(expected);
    const ByteArray head = ComReadExact(static_cast<int>(BinaryPrefix.size()) + 1 + lengthWidth, false);
    platform::ByteReader reader(head, std::endian::big);
    const bool prefixed = reader.takeText(BinaryPrefix.size()) == BinaryPrefix;
    const auto code = reader.read<BlockCode>();
    const std::int32_t length = lengthWidth == 2 ? reader.u16() : reader.i32();
    // Checked before the data is read, because a garbled length would have the reader wait for
    // bytes that never come. Without an expected code, any code passes.
    if (!prefixed || code != expected.value_or(code) || length < 0 || length > MaxReplyLength) {
        ComSetError(ResultCode::BadReply);
        return {};
    }

    // Corrects the expected total: 800 bytes where 1000 were estimated take 200 off.
    if (estimate)
        ProgrAdjEstim(length - *estimate);
    // With the check byte there is at least one byte to read, so an empty result means failure
    // even for a record without data.
    ByteArray data = ComReadExact(length + 1, true);
    if (data.empty())
        return {};
    // The data is returned all the same, and the caller has to look at the latch. The waveform
    // reader needs this to read on.
    if (!InsChecksumOk(data))
        ComSetError(ResultCode::BadChecksum);
    data.pop_back();
    return BinaryBlock{static_cast<std::uint8_t>(code), std::move(data)};
}

std::uint8_t InsChecksum(ByteView data)
{
    // The sum modulo 256: 200 and 100 make 300, which gives 44.
    return static_cast<std::uint8_t>(std::accumulate(data.begin(), data.end(), 0U));
}

bool InsChecksumOk(ByteView dataAndCheck)
{
    // The test for empty comes first, since `back` needs a byte.
    return !dataAndCheck.empty() && InsChecksum(dataAndCheck.first(dataAndCheck.size() - 1)) == dataAndCheck.back();
}

ResultCode InsUpload(std::string_view command, TimeoutClass commandTimeout, ByteView data, TimeoutClass dataTimeout)
{
    if (const LinkTransaction link; link.acquired()) {
        ComSetXonXoff(true);
        // The data waits until the command has been acknowledged, and then gets an acknowledge of
        // its own. Flow control goes off again in either case, before the link is released.
        if (InsCmd(command, commandTimeout))
            InsCmd(platform::asText(data), dataTimeout);
        ComSetXonXoff(false);
    }
    return ComGetError();
}
