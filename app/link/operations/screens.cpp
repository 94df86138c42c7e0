#include "app/link/operations/screens.h"

#include "app/link/models.h"
#include "app/link/protocol.h"
#include "app/link/serial_link.h"
#include "app/services/byte_arrays.h"
#include "app/services/progress.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// What the instrument is told between the blocks of a screen.
constexpr std::string_view NextBlock = "0";
constexpr std::string_view RepeatBlock = "1";
constexpr std::string_view AbortBlocks = "2";

constexpr int LastBlockCode = 128;
constexpr int AttemptsPerBlock = 5;

/// Even the largest screen comes in a few hundred.
constexpr int MaxBlocks = 10000;

/// The instrument's number for `Compressed`. Those of the other formats follow.
constexpr int CompressedFormatNumber = 10;

/// Sends the request, and returns the length that the instrument announces.
std::optional<int> requestScreen(std::string_view request)
{
    if (!InsCmd(request, TimeoutClass::Long))
        return {};
    ComTimerArm(TimeoutClass::Long);
    const ByteArray text = BaTrimLeft(InsReadLine(','));
    const int length = BaDecPrefix(text);
    if (BaByteIs(text, 0, '-') || length > MaxReplyLength)
        ComSetError(ResultCode::BadReply);
    if (!ComOk())
        return {};
    ProgrAdjEstim(length - InsScreenSizeEstimate());
    return length;
}

std::optional<BinaryBlock> fetchBlock(std::string_view request)
{
    if (!InsCmd(request, TimeoutClass::Long))
        return {};
    ComTimerArm(TimeoutClass::Long);
    auto block = InsReadBlock();
    return ComOk() && InsExpect("\r") ? std::move(block) : std::nullopt;
}

/// Once the end of the program has cut the link's time short, a repeat could only time out. Nor is what is still on
/// its way drained then: the switch back, which has the rest of the time, throws it away as it comes.
std::optional<BinaryBlock> fetchBlockWithRetries()
{
    for (int attempt = 0; attempt < AttemptsPerBlock && ComState.Connected && !ComPastFinishLine(); ++attempt) {
        if (auto block = fetchBlock(attempt == 0 ? NextBlock : RepeatBlock))
            return block;
        if (ComPastFinishLine())
            break;
        ComDrainSlow();
    }
    return {};
}

ByteArray InsReadPrintBlocks()
{
    ByteArray data;
    for (int count = 0; count < MaxBlocks && data.size() <= MaxReplyLength; ++count) {
        const auto block = fetchBlockWithRetries();
        if (!block)
            break;
        data = BaConcat(std::move(data), block->Data);
        if (block->Code >= LastBlockCode)
            return data;
    }
    // After a break on the line the latch already says so.
    if (ComState.Connected) {
        InsCmd(AbortBlocks, TimeoutClass::Long);
        ComReplaceError(ResultCode::BadReply);
    }
    return {};
}

}  // namespace

ScreenFormat InsScreenFormat()
{
    if (!InsIsWideScreen(ConnectedType))
        return ScreenFormat::Compressed;
    return InsFw7OrLater() ? ScreenFormat::RunLength : ScreenFormat::Png;
}

ByteArray InsQueryScreen()
{
    const LinkTransaction link;
    if (!link.acquired())
        return {};
    if (const auto length = requestScreen("QP"))
        return ComReadExact(*length, true);
    InsSkipBadReply();
    return {};
}

ByteArray InsPrintScreen(int memory, ScreenFormat format)
{
    const LinkTransaction link;
    const int number = CompressedFormatNumber + static_cast<int>(format) - static_cast<int>(ScreenFormat::Compressed);
    if (!link.acquired() || !requestScreen("QP " + std::to_string(memory) + ',' + std::to_string(number) + ",B"))
        return {};

    ByteArray data = InsReadPrintBlocks();
    ComTimerStop();
    if (ComDrain())
        ComSetError(ResultCode::BadReply);
    return ComOk() ? std::move(data) : ByteArray();
}
