// The serial line as the instrument sees it: bytes at line speed, and faults.
#pragma once

#include "tools/simulator/fault.h"
#include "tools/simulator/instrument.h"
#include "tools/simulator/terminal.h"

#include <poll.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace simulator {

using Time = std::chrono::steady_clock::time_point;

class Line {
public:
    /// What to wait for before anything more can be done.
    struct Wait {
        pollfd event;
        Time until;
    };

    Line(const std::filesystem::path& link, bool fast) : m_terminal(link), m_fast(fast) {}

    int baud() const { return m_terminal.baud(); }

    /// The bytes that have had time to arrive.
    std::string receive();

    /// Replaces whatever has not been sent yet.
    void startAnswer(Answer answer, const std::optional<Fault>& fault);

    /// Sends the bytes that are due. False when a fault wants the cable pulled.
    bool transmit();

    /// Some program has the port open. Until this is asked again, `nextWait` waits for one to open it if none has.
    bool isOpen() { return m_open = m_terminal.isOpen(); }

    /// The port was closed, or its program killed: as on a pulled cable, the rest of the answer goes nowhere, and
    /// nothing of it or of the program's last bytes waits for the next program.
    void lose();

    Wait nextWait() const;
    void endFault();
    bool isNoisy() const { return m_noisy; }
    /// Everything has been sent.
    bool idle() const { return m_output.empty(); }

private:
    /// Bytes that follow each other without a gap.
    struct Burst {
        std::string bytes;
        Fault::Duration delay = {};
        bool hangsUp = false;
    };

    void queueSpoilt(Answer answer, const Fault& fault);
    std::size_t chunkSize() const;
    std::chrono::nanoseconds lineTime(std::size_t count) const;
    Time nextChunkDue() const;

    Terminal m_terminal;
    bool m_fast;
    int m_baud = 1200;  ///< Of the latest bytes received, and so of their answer.
    std::deque<Burst> m_output;
    Time m_sentUntil;
    Time m_receivedUntil;
    bool m_noisy = false;
    bool m_sentXoff = false;
    bool m_open = false;
};

}  // namespace simulator
