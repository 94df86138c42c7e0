/*
 * Reads setups from the instrument, sends them back and has it save or recall them in its own
 * memories. A setup is a prefix and a chain of fields, and it is kept with its heads and check
 * bytes so that it can go back in the form in which it came. Reading holds the link from the
 * command to the last byte; the other operations leave that to `InsRunCommand` and `InsUpload`.
 * Failures are left in the link's error latch.
 */
#include "app/link/operations/setups.h"

#include "app/link/protocol.h"
#include "app/services/byte_arrays.h"
#include "app/services/language.h"
#include "app/services/status.h"
#include "texts/link.h"
#include "texts/setups.h"

#include <algorithm>
#include <string>
#include <utility>

SetupBlock LastSetupBlock;

namespace {

/// The actual setup goes without a number.
std::string withMemory(const std::string& command, int memory)
{
    // "QS" with memory 3 gives "QS 3", and with memory 0 plain "QS".
    return memory == 0 ? command : command + ' ' + std::to_string(memory);
}

/// Appends the next field to `block`. True when another one follows.
bool readField(SetupBlock& block)
{
    // Armed anew for each field, so that a long chain need not fit into the time of one.
    ComTimerArm(TimeoutClass::Long);
    const ByteArray head = ComReadExact(SetupFieldHeadSize, true);
    const int marker = BaByteAt(head, 0);
    // The length counts the data without the check byte: 01 2C is 300, and 301 bytes follow.
    const int length = BaWordBE(head, 2);
    if ((marker != SetupMoreMarker && marker != SetupLastMarker) || BaLen(block) + length > MaxReplyLength)
        ComSetError(ResultCode::BadReply);

    const ByteArray dataAndCheck = ComReadExact(length + 1, true);
    if (!InsChecksumOk(dataAndCheck))
        ComSetError(ResultCode::BadChecksum);
    block = BaConcat(BaConcat(std::move(block), head), dataAndCheck);
    // An error ends the chain even when the marker announces another field.
    return ComOk() && marker == SetupMoreMarker;
}

SetupBlock InsReadSetupBlocks(int memory)
{
    const LinkTransaction link;
    if (!link.acquired() || !InsCmd(withMemory("QS", memory), TimeoutClass::Long))
        return {};

    ComTimerArm(TimeoutClass::Long);
    // `InsExpect` takes the prefix off the line without handing it over, so the block gets its own
    // copy.
    SetupBlock block = BaFromStr(BinaryPrefix);
    for (bool more = InsExpect(BinaryPrefix); more;)
        more = readField(block);
    // The carriage return has to be the end. If the drain reports more, the reply is refused
    // although every field was read.
    if (InsExpect("\r") && ComDrain())
        ComSetError(ResultCode::BadReply);
    InsSkipBadReply();
    // A setup is handed over whole or not at all.
    return ComOk() ? std::move(block) : SetupBlock();
}

ResultCode runMemoryCommand(const std::string& name, int memory, TextId busyText, bool showStatus)
{
    // Unlike `withMemory`, this sends memory 0 as a number: "RS  0".
    const std::string command = name + InsSignedArgument(memory);
    if (!showStatus)
        return InsRunCommand(command, TimeoutClass::Medium);
    // Lives until the return, so the text stays up through the settling pause.
    const BusyStatus busy(busyText, SuMemText(memory));
    return InsRunCommand(command, TimeoutClass::Medium, SettlingPause);
}

}  // namespace

SetupBlock InsReadSetup(int memory)
{
    // A failed read replaces the last block with an empty one.
    return LastSetupBlock = InsReadSetupBlocks(memory);
}

ResultCode InsSendSetup(ByteView block, int memory)
{
    // Whatever stood outside the chain of fields would reach the instrument as further commands.
    if (!InsSetupWellFormed(block)) {
        ComReplaceError(ResultCode::BadReply);
        return ResultCode::BadReply;
    }
    return InsUpload(withMemory("PS", memory), TimeoutClass::Medium, block, TimeoutClass::Long);
}

ResultCode InsRecallSetup(int memory, bool showStatus)
{
    return runMemoryCommand("RS", memory, Text::BusyRecallingSetup, showStatus);
}

ResultCode InsSaveSetup(int memory, bool showStatus)
{
    return runMemoryCommand("SS", memory, Text::BusySavingSetup, showStatus);
}

ResultCode InsDefaultSetup()
{
    const BusyStatus busy(Text::BusyDefaultSetup);
    return InsRunCommand("DS", TimeoutClass::Medium);
}

int InsSetupSelBytes(std::span<const bool> selection)
{
    // A selected memory counts as one whole setup, so two ticks out of ten give twice
    // `InsSetupLen`.
    return InsSetupLen() * static_cast<int>(std::ranges::count(selection, true));
}

std::string SuMemText(int memory)
{
    return memory == 0 ? LangStr(Text::ActualSetupName) : LangStr1Arg(Text::SetupMemoryName, std::to_string(memory));
}
