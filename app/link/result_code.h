// The outcome of an instrument operation, and the message that belongs to it.
#pragma once

#include "kw47/text_id.h"

#include <cstdint>
#include <string>

/// Other programs see these numbers as the status of their commands.
enum class ResultCode : std::int16_t {
    LineError = -1,  ///< also for asking a model for a trace that it lacks
    Ok = 0,

    // The digit of the instrument's acknowledge.
    SyntaxError = 1,
    Refused = 2,  ///< understood, but not possible now: an empty memory, a trace that is off
    OutOfStep = 3,
    Garbled = 4,
    InstrumentFault = 5,
    Busy = 6,  ///< also when another transaction holds the link

    BadChecksum = 7,
    NotConnected = 8,
    TimedOut = 9,
    BadAcknowledge = 10,  ///< also when none came
    WrongState = 13,      ///< a refusal that the status byte puts down to the instrument's present state
    BadReply = 14,
    InstrumentError = 15,

    // Waveforms and spectra.
    BadWaveform = 16,
    NoFundamental = 17,
    NoRecordLength = 19,
    NoSamples = 20,
    NoUsableCurve = 21,
    OutOfMemory = 23,

    // Commands of other programs.
    UnknownCommand = 25,
    ConnectFailed = 27,
    NotServer = 28,
    NoReading = 41,
    NoWaveform = 42,
};

struct ResultMessage {
    TextId Id{};
    std::string Text;
};

/// Id and text are empty for a break on the line, which has ended the connection and needs no message, and for "not
/// connected" until the user has been offered to connect again.
ResultMessage ErrTextOf(ResultCode code);

/// The message of an instrument or link result; nothing for a code without one.
void MsgShowResultCode(ResultCode code);
