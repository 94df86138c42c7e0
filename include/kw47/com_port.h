// kw47gen's serial port: two buffers in the caller's record, moved to and from the line without ever waiting. On a
// closed port all calls but `GenComOpen` do nothing.
#pragma once

#include "kw47/elements.h"
#include "kw47/export.h"
#include "platform/bytes.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <span>

enum class ComEvent {
    None = 0,
    Break = 1001,  ///< also a device that has gone
    Framing = 1004,
    Overrun = 1006,
    InputOverflow = 1008,
    Parity = 1009,
    OutputFull = 1010,
    DeviceError = 1011,
};

/// Whether the instrument can stop our output with XOFF. While it can, its bytes 0x11 and 0x13 are lost.
enum class ComFlow { Unchanged = -1, Off = 0, XonXoff = 1 };

struct ComPortRecord {
    bool Open = false;
    int Port = 0;  ///< the n of COMn
    int BaudRate = 0;
    ComFlow Flow = ComFlow::Off;
    ElemBlock InBlock = 0;
    int InSize = 0;  ///< set by the caller before opening
    int InCount = 0;
    int Wanted = 0;  ///< the most that `GenComInput` hands over
    ElemBlock OutBlock = 0;
    int OutSize = 0;  ///< set by the caller before opening
    int OutCount = 0;
    ComEvent Event = ComEvent::None;  ///< the last one; only the caller clears it
    platform::SerialDevice Handle;
    platform::LineCounters Counters;  ///< as last seen
};

/// Closes the port first if it is open. 0 or -1.
KW47_EXPORT(gen, GenComOpen, int(ComPortRecord& port));
KW47_EXPORT(gen, GenComClose, void(ComPortRecord& port));

/// Discards what the driver holds, and applies `BaudRate` and `Flow`.
KW47_EXPORT(gen, GenComSettingsSet, void(ComPortRecord& port));

/// Moves at most `Wanted` of the received bytes, and returns how many.
KW47_EXPORT(gen, GenComInput, int(ComPortRecord& port, std::span<std::uint8_t> destination));
KW47_EXPORT(gen, GenComInBufferCount, int(ComPortRecord& port));
KW47_EXPORT(gen, GenComInFlush, void(ComPortRecord& port));

/// Bytes that do not all fit into the buffer are dropped, with the event `OutputFull`.
KW47_EXPORT(gen, GenComOutput, void(ComPortRecord& port, ByteView bytes));

/// The bytes not yet sent, those in the driver included. Polling this keeps held-up output moving.
KW47_EXPORT(gen, GenComOutBufferCount, int(ComPortRecord& port));

/// Discards the bytes not yet sent.
KW47_EXPORT(gen, GenComOutFlush, void(ComPortRecord& port));

/// Looks for new line errors, and leaves the gravest in `Event`.
KW47_EXPORT(gen, GenComTrigger, void(ComPortRecord& port));
