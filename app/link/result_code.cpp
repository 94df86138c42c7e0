#include "app/link/result_code.h"

#include "app/link/serial_link.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "texts/frame.h"
#include "texts/link.h"
#include "texts/meter.h"
#include "texts/spectrum.h"

#include <algorithm>

namespace {

struct CodeMessage {
    ResultCode Code;
    TextId Id;
};

constexpr CodeMessage CodeMessages[] = {
    {ResultCode::SyntaxError, Text::LinkSyntaxError},
    {ResultCode::Refused, Text::LinkRefused},
    {ResultCode::OutOfStep, Text::LinkOutOfStep},
    {ResultCode::Garbled, Text::LinkGarbled},
    {ResultCode::InstrumentFault, Text::LinkInstrumentFault},
    {ResultCode::Busy, Text::LinkBusy},
    {ResultCode::BadChecksum, Text::LinkBadChecksum},
    {ResultCode::TimedOut, Text::LinkTimedOut},
    {ResultCode::BadAcknowledge, Text::LinkGarbled},
    {ResultCode::WrongState, Text::LinkWrongState},
    {ResultCode::BadReply, Text::LinkBadReply},
    {ResultCode::InstrumentError, Text::LinkInstrumentError},
    {ResultCode::BadWaveform, Text::LinkBadWaveform},
    {ResultCode::NoFundamental, Text::SpNoFundamental},
    {ResultCode::NoRecordLength, Text::SpTooManyPeriods},
    {ResultCode::NoSamples, Text::SpNoSamples},
    {ResultCode::NoUsableCurve, Text::SpSpecialLevels},
    {ResultCode::OutOfMemory, Text::OutOfMemory},
    {ResultCode::UnknownCommand, Text::LinkUnknownCommand},
    {ResultCode::ConnectFailed, Text::LinkConnectFailed},
    {ResultCode::NotServer, Text::LinkNotServer},
    {ResultCode::NoReading, Text::MsgNoReadings},
    {ResultCode::NoWaveform, Text::LinkNoWaveform},
};

}  // namespace

ResultMessage ErrTextOf(ResultCode code)
{
    if (code == ResultCode::LineError) {
        const TextId id = ComErrorMsgId();
        return {id, id == TextId{} ? std::string() : LangStr(id)};
    }
    // The rest of a command that a pulled cable broke off finds no instrument. The offer to connect again says what
    // happened; a message with the number of "not connected" in front of it would only puzzle.
    if (code == ResultCode::NotConnected && ComState.Lost)
        return {};
    if (const auto* known = std::ranges::find(CodeMessages, code, &CodeMessage::Code); known != std::end(CodeMessages))
        return {known->Id, LangStr(known->Id)};
    return {Text::LinkOtherError, LangStr1Arg(Text::LinkOtherError, std::to_string(static_cast<int>(code)))};
}

void MsgShowResultCode(ResultCode code)
{
    if (const auto message = ErrTextOf(code); message.Id != TextId{})
        MsgShowText(message.Text, message.Id);
}
