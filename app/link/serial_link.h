// The serial line to the instrument: its state, its time-out, and the latch that keeps the first error of a
// transaction. Waiting for bytes lets events run, so the link turns a second transaction away while one is under way.
#pragma once

#include "app/link/result_code.h"
#include "app/services/project.h"
#include "platform/bytes.h"

#include <array>
#include <string>

inline constexpr int MaxPortNumber = 255;

/// Each limits the silence between two pieces of progress, and not a whole transfer. `Count` follows the last class and
/// is none.
enum class TimeoutClass { Short, Medium, Long, Count };

struct LinkState {
    bool Connected = false;  ///< already while an instrument is asked who it is
    bool Lost = false;       ///< the line broke, and the user has not yet been offered to reconnect
    bool ConnectRunning = false;
    bool AbortRequested = false;  ///< the user has cancelled the attempt to connect
    int RateFound = 0;            ///< at which the instrument answered, and to which it is put back
    int PortNumber = 1;
    std::string PortText;  ///< what the connection dialog calls the connected port

    // Milliseconds.
    int ShortTimeout = 4000;
    int MediumTimeout = 8000;
    int LongTimeout = 20000;
};

extern LinkState ComState;

/// As a rate to connect at: the highest that the instrument can do.
inline constexpr int AutomaticRate = 0;

/// Slot 0 is the rate in use, or the one wanted for the next connection. The others are the rates there are, rising.
extern std::array<int, BaudSlots> BaudTable;

/// After the settings have been read.
void ComStartup();
/// "COM3"
std::string ComPortName();

// Transactions.

/// Clears the latch and takes the link. If that is not possible, the latch says why.
[[nodiscard]] bool ComAcquire();
/// The latch keeps its code.
void ComRelease();
bool ComIsAcquired();

/// Holds the link, if it can be had, while it lives.
class [[nodiscard]] LinkTransaction {
public:
    LinkTransaction() : m_acquired(ComAcquire()) {}
    ~LinkTransaction()
    {
        if (m_acquired)
            ComRelease();
    }
    LinkTransaction(const LinkTransaction&) = delete;
    LinkTransaction& operator=(const LinkTransaction&) = delete;

    bool acquired() const { return m_acquired; }

private:
    bool m_acquired;
};

/// Does nothing when the latch holds an error already.
void ComSetError(ResultCode code);
/// Overwrites the latch, and returns what it held.
ResultCode ComReplaceError(ResultCode code);
/// The latch, after a line error or a time-out that has happened meanwhile has been put into it.
ResultCode ComGetError();

inline bool ComOk()
{
    return ComGetError() == ResultCode::Ok;
}

// The port.

/// Chooses what `ComOpen` opens, and forgets the errors of the port before.
void ComSetPort(int port, int rate);
[[nodiscard]] bool ComOpen();
void ComClose();
bool ComIsOpen();

/// Gives the instrument time to follow, and makes the rate that of `BaudTable[0]`.
void ComSetBaud(int rate);
/// Lets the instrument hold up an upload. It must be off otherwise, or the two characters vanish from binary replies.
void ComSetXonXoff(bool on);

// Bytes.

/// Queues no more than the port's buffer holds, and does not wait.
void ComWrite(ByteView bytes);
/// How many are still to leave.
int ComOutCount();
/// Takes back those that have not left.
void ComFlushOut();

int ComInCount();
/// At most `count` of those that are waiting.
ByteArray ComRead(int count);

/// Waits for the bytes. Empty when an error is latched before all have come.
ByteArray ComReadExact(int count, bool showProgress);

/// Lets events run for a moment, while output is on its way.
void ComWaitForOutput();

// These throw input away. They give up on an endless sender after the long time-out.

void ComFlushIn();
/// Only what has arrived so far, at once.
void ComDiscardInput();
/// True if there was anything.
bool ComDrain();
/// Also waits for what is still being sent.
bool ComDrainSlow();

// The time-out.

void ComTimerArm(TimeoutClass timeout);
void ComTimerStop();

/// Makes the attempt to connect end as soon as it can.
void ComCancel();

/// For the end of the program, which has `left` to switch the instrument back: from now on each time-out ends by then,
/// also the one that runs, so that a dead line costs no more; and a new rate gets no settling pause, which the end has
/// no time for. Where a command follows it all the same, as in an attempt to connect, an instrument that misses it
/// costs a time-out that ends by then too. Milliseconds of the link's clock.
void ComFinishWithin(int left);
/// Whether the time that `ComFinishWithin` gave is up: a new request could only time out at once.
bool ComPastFinishLine();

// Line errors.

/// For the main frame's timer.
void ComPollEvents();

/// The message for the line error that was seen last; none for a break.
TextId ComErrorMsgId();
