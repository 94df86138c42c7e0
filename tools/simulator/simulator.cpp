#include "tools/simulator/simulator.h"

#include "tools/simulator/instrument.h"
#include "tools/simulator/line.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace simulator {
namespace {

using namespace std::chrono_literals;

/// After this much silence, the beginning of a command is forgotten.
constexpr auto CommandPatience = 1s;

/// How often a strict instrument looks at a quiet line, so that it knows how long before a CR the line was still quiet.
constexpr auto QuietLookInterval = 1ms;

/// How long the instrument needs after a command that it has accepted before it listens again.
Fault::Duration settlingTime(std::string_view command, std::string_view previous)
{
    constexpr Fault::Duration AfterWakeUp = 250ms;
    constexpr Fault::Duration AfterRateSwitch = 800ms;
    constexpr Fault::Duration AfterStateChange = 1000ms;
    constexpr Fault::Duration AfterReference = 1000ms;
    if (command.empty())
        return previous.empty() ? Fault::Duration() : AfterWakeUp;  // Only the CR that wakes the line up.
    if (command.starts_with("PC "))
        return AfterRateSwitch;
    // The block that follows "PW" is a reference waveform, which needs a pause once stored. A setup block after "PS"
    // is not known to need one.
    if (command.starts_with("#0") && previous.starts_with("PW "))
        return AfterReference;
    // A setup recalled or saved settles too, but the program needs to wait only when it goes on to show the new
    // state, and nothing on the line tells whether it does; so that pause is not enforced here.
    return command == "AT" || command == "AS" || command.starts_with("IM ") ? AfterStateChange : Fault::Duration();
}

/// Between selecting a frame of the replay memory and printing its screen, the colour models need a pause to redraw it.
constexpr Fault::Duration ReplayScreenPause = 500ms;

std::filesystem::path temporaryLink()
{
    static std::atomic<int> count;
    const std::string name = "kw47sim-" + std::to_string(getpid()) + '-' + std::to_string(++count) + ".tty";
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace

/// The thread holds `mutex` except while it waits.
class Simulator::Server {
public:
    explicit Server(const Options& options)
        : instrument(findModel(options.model), options.firmware, options.baud),
          link(options.link.empty() ? temporaryLink() : options.link),
          m_fast(options.fast),
          m_strict(options.strict),
          m_clock(options.clock ? options.clock : [] { return std::chrono::steady_clock::now().time_since_epoch(); }),
          m_alarm(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "Making an event")
    {
        if (!options.log.empty()) {
            m_log.open(options.log);
            if (!m_log)
                throw std::runtime_error("Cannot write " + options.log.string());
        }
    }

    void start()
    {
        stop();
        m_input.clear();
        portOpen = false;
        line.emplace(link, m_fast);
        m_thread = std::jthread([this](const std::stop_token& token) { serve(token); });
    }

    void stop()
    {
        m_thread = {};
        line.reset();
    }

    void wake() { eventfd_write(m_alarm.get(), 1); }

    std::mutex mutex;
    Instrument instrument;
    const std::filesystem::path link;
    std::optional<Line> line;
    std::vector<Fault> faults;
    std::vector<std::string> commands;
    std::vector<Time> heardAt;
    std::vector<int> rates;
    std::vector<std::string> unsettled;
    bool portOpen = false;
    int opens = 0;

private:
    void serve(const std::stop_token& token)
    {
        const std::stop_callback onStop(token, [this] { wake(); });
        std::unique_lock lock(mutex);
        while (!token.stop_requested()) {
            if (!line->isOpen()) {
                // The program closed the port or was killed: it has gone as if the cable were pulled.
                if (std::exchange(portOpen, false)) {
                    line->lose();
                    m_input.clear();
                }
                lock.unlock();
                sleep(line->nextWait());
                lock.lock();
                continue;
            }
            if (!std::exchange(portOpen, true))
                ++opens;
            hear(line->receive());
            // Taken before the bytes go out, so that the program cannot have seen them any sooner.
            const std::chrono::nanoseconds sending = m_clock();
            if (!line->transmit())
                break;
            if (m_answering && line->idle()) {
                m_answering = false;
                m_answeredAt = sending;
            }
            const Line::Wait wait = line->nextWait();
            lock.unlock();
            sleep(wait);
            lock.lock();
        }
        line.reset();
    }

    void sleep(const Line::Wait& wait)
    {
        const Time now = std::chrono::steady_clock::now();
        const Time until = m_strict ? std::min(wait.until, now + QuietLookInterval) : wait.until;
        const auto span = std::max<std::chrono::nanoseconds>(until - now, 0ns);
        const timespec limit = {span / 1s, (span % 1s).count()};
        std::array events = {wait.event, pollfd{m_alarm.get(), POLLIN, 0}};
        ppoll(events.data(), events.size(), &limit, nullptr);
        eventfd_t alarms = 0;
        eventfd_read(m_alarm.get(), &alarms);
        // A line that was waited for is read next; it still is when the wait ended otherwise.
        m_awake = {m_clock(), (wait.event.events & POLLIN) != 0};
    }

    void hear(const std::string& data)
    {
        if (data.empty()) {
            // Nothing was waiting when the line was read, so whatever comes later was sent after the sleep.
            if (m_awake.lineRead)
                m_quietAt = m_awake.at;
            return;
        }
        const int baud = line->baud();
        if (rates.empty() || rates.back() != baud)
            rates.push_back(baud);

        const Time now = std::chrono::steady_clock::now();
        const bool understood = baud == instrument.state.baud && !line->isNoisy();
        if (!understood || now - m_lastHeard > CommandPatience)
            m_input.clear();
        m_lastHeard = now;
        if (understood)
            m_input += data;
        while (const auto command = takeCommand(m_input))
            answer(*command);
    }

    void answer(const std::string& command)
    {
        commands.push_back(command);
        heardAt.push_back(std::chrono::steady_clock::now());
        const std::string shown =
            command.starts_with("#0") ? "#0 (" + std::to_string(command.size()) + " bytes)" : command;
        if (m_log.is_open())
            m_log << shown << '\n' << std::flush;
        const std::chrono::nanoseconds now = m_clock();
        const bool replayScreen = m_replayFrameShown && command.starts_with("QP ");
        const std::chrono::nanoseconds settled =
            replayScreen ? std::max(m_settledAt, (m_answering ? now : m_answeredAt) + ReplayScreenPause) : m_settledAt;
        if (m_strict && now < settled) {
            const auto early = std::chrono::ceil<std::chrono::milliseconds>(settled - now).count();
            unsettled.push_back(shown + " (" + std::to_string(early) + " ms too soon)");
            if (m_log.is_open())
                m_log << "  ignored, " << early << " ms before the instrument had settled\n" << std::flush;
            return;
        }
        const std::optional<Fault> fault = takeFault(command);
        const bool ignored = fault && fault->kind == Fault::Kind::Answer && command != "0";
        Answer answer = ignored ? Answer() : instrument.execute(command);
        const bool accepted = answer.bytes.starts_with("0\r");
        // The program times the pause after the CR that wakes the line up from when it sent the CR, as it waits for no
        // answer; on a busy machine that may be well before the CR was read here. Every other pause follows an answer.
        const std::chrono::nanoseconds since = command.empty() ? m_quietAt : now;
        m_settledAt = accepted ? since + settlingTime(command, m_previous) : now;
        m_previous = command;
        if (accepted && command.starts_with("RP "))
            m_replayFrameShown = instrument.model().hasColorScreen();
        else if (accepted && (replayScreen || command == "AT" || command == "AS"))
            m_replayFrameShown = false;
        line->startAnswer(std::move(answer), fault);
        m_answering = true;
    }

    std::optional<Fault> takeFault(const std::string& command)
    {
        std::optional<Fault> due;
        for (Fault& fault : faults) {
            if (!command.starts_with(fault.commandStart) || fault.remaining == 0)
                continue;
            if (fault.toSkip > 0) {
                --fault.toSkip;
            } else if (!due) {
                --fault.remaining;
                due = fault;
            }
        }
        return due;
    }

    bool m_fast;
    bool m_strict;
    std::function<std::chrono::nanoseconds()> m_clock;
    std::chrono::nanoseconds m_settledAt{};
    /// When the line was last found to hold nothing unread.
    std::chrono::nanoseconds m_quietAt{};
    /// The end of the latest sleep, and whether the line is read next.
    struct {
        std::chrono::nanoseconds at{};
        bool lineRead = false;
    } m_awake;
    std::string m_previous = "-";
    /// When the last byte of the latest answer was sent, unless it is still being sent.
    std::chrono::nanoseconds m_answeredAt{};
    bool m_answering = false;
    /// A frame of the replay memory has been selected, and its screen not yet printed.
    bool m_replayFrameShown = false;
    Descriptor m_alarm;
    std::ofstream m_log;
    std::string m_input;
    Time m_lastHeard;
    std::jthread m_thread;
};

Simulator::Simulator(const Options& options) : m_server(std::make_unique<Server>(options))
{
    m_server->start();
}

Simulator::~Simulator() = default;

const std::filesystem::path& Simulator::port() const
{
    return m_server->link;
}

State Simulator::state() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->instrument.state;
}

void Simulator::change(const std::function<void(State&)>& edit)
{
    const std::scoped_lock lock(m_server->mutex);
    edit(m_server->instrument.state);
}

std::vector<std::string> Simulator::commands() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->commands;
}

std::vector<std::chrono::steady_clock::time_point> Simulator::heardAt() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->heardAt;
}

std::vector<std::string> Simulator::unsettled() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->unsettled;
}

std::vector<int> Simulator::ratesHeard() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->rates;
}

bool Simulator::portOpen() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->portOpen;
}

int Simulator::timesOpened() const
{
    const std::scoped_lock lock(m_server->mutex);
    return m_server->opens;
}

void Simulator::clearLog()
{
    const std::scoped_lock lock(m_server->mutex);
    m_server->commands.clear();
    m_server->commands.shrink_to_fit();
    m_server->heardAt.clear();
    m_server->heardAt.shrink_to_fit();
    m_server->rates.clear();
    m_server->unsettled.clear();
}

void Simulator::inject(const Fault& fault)
{
    const std::scoped_lock lock(m_server->mutex);
    m_server->faults.push_back(fault);
}

void Simulator::clearFaults()
{
    const std::scoped_lock lock(m_server->mutex);
    m_server->faults.clear();
    if (m_server->line)
        m_server->line->endFault();
    m_server->wake();
}

void Simulator::hangUp()
{
    m_server->stop();
}

void Simulator::plugIn()
{
    m_server->start();
}

}  // namespace simulator
