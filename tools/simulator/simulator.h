// A simulated instrument on a pseudo-terminal, served by a thread of its own.
#pragma once

#include "tools/simulator/fault.h"
#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace simulator {

struct Options {
    std::string model = "557C";       ///< A name from `models()`.
    double firmware = 7.04;           ///< Decides the screen format, the key command and more.
    int baud = 1200;                  ///< The rate after switching on. At any other the instrument stays silent.
    bool fast = false;                ///< Sends and reads without waiting for the line.
    std::filesystem::path link = {};  ///< Becomes a link to the terminal. Empty: a temporary name.
    std::filesystem::path log = {};   ///< If given, receives a line for each command.

    /// Ignores a command that comes before the instrument has settled from the one before, as a real one does: after
    /// running, autoset, a mode change, a rate switch, a reference waveform upload and the first CR of a connection;
    /// and on the colour models, a screen request sooner than 500 ms after the answer before it, once a replay frame
    /// has been selected.
    bool strict = false;
    /// The time that the settling pauses are measured in: that of the program's own pauses. By default the steady
    /// clock.
    std::function<std::chrono::nanoseconds()> clock = {};
};

/// All methods may be called while a transfer runs.
class Simulator {
public:
    /// Throws `std::exception` for an unknown model, or if the terminal or its link cannot be made.
    explicit Simulator(const Options& options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// The path to open, for `KW47_COM<n>`. It stays the same when the cable is plugged in again.
    const std::filesystem::path& port() const;

    /// A copy of the instrument's present state.
    State state() const;

    /// `instrument.change([](State& state) { state.hold = true; });`
    void change(const std::function<void(State&)>& edit);

    /// Every command heard at the right rate, without its CR: "" for a bare CR, uploads byte for byte.
    std::vector<std::string> commands() const;

    /// When each of `commands` was heard, on the steady clock: for a test that has to tell what came too late.
    std::vector<std::chrono::steady_clock::time_point> heardAt() const;

    /// The commands that a strict instrument ignored because they came too soon, each with how much too soon.
    std::vector<std::string> unsettled() const;

    /// The rates at which bytes arrived, understood or not, without repetitions in a row.
    std::vector<int> ratesHeard() const;

    /// Whether a program has the port open, as the instrument last looked. Once it closes the port or is killed, the
    /// instrument drops the rest of its answer and whatever it had heard of a command, as when the cable is pulled.
    bool portOpen() const;

    /// How often a program has opened the port, as far as the instrument saw it open.
    int timesOpened() const;

    /// Forgets the commands, their times and the rates.
    void clearLog();

    /// `instrument.inject(Fault::refuse(2).on("QW"));` A command meets the oldest fault that is due for it.
    void inject(const Fault& fault);
    void answerNextWith(const std::string& bytes) { inject(Fault::answer(bytes)); }

    /// Drops the faults that are still to come and the rest of a stalled answer. Ends endless noise and an XOFF.
    void clearFaults();

    /// Pulls the cable: the terminal hangs up and `port()` disappears.
    void hangUp();

    /// Plugs the cable in again. The instrument has kept its state.
    void plugIn();

private:
    class Server;
    std::unique_ptr<Server> m_server;
};

}  // namespace simulator
