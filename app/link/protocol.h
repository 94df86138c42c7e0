// Exchanges with the instrument: a command, its acknowledge, and a reply line or binary records. The caller holds the
// link, and finds the outcome in the latch. docs/serial-protocol.md describes the bytes.
#pragma once

#include "app/link/serial_link.h"
#include "platform/bytes.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::uint8_t CarriageReturn = '\r';

/// What begins every binary record and every setup.
inline constexpr std::string_view BinaryPrefix = "#0";

/// No reply is anywhere near as long. A length beyond it is a format error.
inline constexpr int MaxReplyLength = 1 << 20;

/// What the instrument needs after a command that changes its state.
inline constexpr std::chrono::milliseconds SettlingPause{1000};

// Both replace the latch by their own outcome.

/// Sends the command and reads its acknowledge. True when it was accepted.
bool InsCmd(std::string_view command, TimeoutClass timeout);
/// Also reads the reply line, which is returned with its CR. Empty on failure.
ByteArray InsQuery(std::string_view command, TimeoutClass timeout);

// The same as a whole transaction, which takes and releases the link.

ResultCode InsRunCommand(std::string_view command, TimeoutClass timeout, std::chrono::milliseconds pause = {});
ByteArray InsRunQuery(std::string_view command, TimeoutClass timeout);

/// The number as some commands want it, with a blank in the place of a plus sign.
std::string InsSignedArgument(int number);

/// Unless an error is latched.
void InsPauseIfOk(std::chrono::milliseconds pause);

/// Shows the message of the latched code.
void InsReportError();

// Reading a binary reply, under the time-out that the caller has armed.

/// Up to and with the terminator. Empty on failure.
ByteArray InsReadLine(std::uint8_t terminator);

/// Reads the bytes of `expected`. Anything else is a format error.
bool InsExpect(std::string_view expected);

/// After a reply that was not understood, waits until the instrument has sent the rest of it, which would otherwise be
/// taken for the acknowledge of the next command. True if there was any.
bool InsSkipBadReply();

/// The codes of a waveform's records.
enum class BlockCode : std::uint8_t { Header = 128, ShortSamples = 129, LongSamples = 144 };

/// The bytes of a record's length field.
constexpr int InsLengthWidth(std::optional<BlockCode> code)
{
    return code == BlockCode::LongSamples ? 4 : 2;
}

struct BinaryBlock {
    std::uint8_t Code = 0;
    ByteArray Data;
};

/// Accepts any code unless one is `expected`. A record with a wrong check byte is returned, with the error latched. The
/// progress display is corrected by the difference between the record's length and `estimate`.
std::optional<BinaryBlock> InsReadBlock(std::optional<BlockCode> expected = {}, std::optional<int> estimate = {});

/// The check byte that follows `data`.
std::uint8_t InsChecksum(ByteView data);
/// Whether the last byte is the check byte of those before it.
bool InsChecksumOk(ByteView dataAndCheck);

/// Sends `command` and then `data`, each of which is acknowledged, as one transaction that the instrument may hold up.
ResultCode InsUpload(std::string_view command, TimeoutClass commandTimeout, ByteView data, TimeoutClass dataTimeout);
