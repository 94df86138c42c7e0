/*
 * Runs the program against a simulated instrument, on a clock 50 times as fast as real time;
 * attach replaces the simulator, and connectTo builds on it to open the connection.
 */
#include "tests/support/link_test.h"

#include "app/link/connection.h"
#include "platform/clock.h"

#include <stdexcept>

namespace {

void setTimeouts(int realMilliseconds)
{
    // These limits run on the fast clock, hence the factor: 5000 ms of real time become 250,000.
    ComState.ShortTimeout = ComState.MediumTimeout = ComState.LongTimeout = realMilliseconds * LinkTest::ClockSpeed;
}

}  // namespace

void PrintTo(ResultCode code, std::ostream* out)
{
    *out << "result " << static_cast<int>(code);
}

void LinkTest::SetUp()
{
    AppTest::SetUp();
    platform::Clock::setSpeed(ClockSpeed);
    setTimeouts(5000);
}

void LinkTest::attach(const simulator::Options& options)
{
    // Disconnects first, so that the program has let go of the port when its simulator is
    // destroyed.
    InsDisconnect(false);
    m_instrument.reset();
    simulator::Options strict = options;
    strict.strict = true;
    strict.clock = [] { return platform::Clock::now().time_since_epoch(); };
    m_instrument = std::make_unique<simulator::Simulator>(strict);
    qputenv(("KW47_COM" + std::to_string(InstrumentPort)).c_str(), m_instrument->port().c_str());
}

void LinkTest::connectTo(const std::string& model, double firmware)
{
    constexpr int Rate = 19200;
    attach({.model = model, .firmware = firmware, .baud = Rate, .fast = true});
    InsConnect(InstrumentPort, Rate, false);
    if (!InsIsConnected())
        throw std::runtime_error("No connection to the simulated " + model);
    // Drops what connecting sent, so that takeCommands starts with the test's own commands.
    instrument().clearLog();
}

void LinkTest::shortenTimeouts()
{
    setTimeouts(400);
}

std::vector<std::string> LinkTest::takeCommands()
{
    std::vector<std::string> commands = instrument().commands();
    instrument().clearLog();
    return commands;
}
