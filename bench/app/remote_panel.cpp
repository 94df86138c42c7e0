// A key pressed on a front panel, until the panel's copy of the screen shows what the instrument shows after it.
#include "app/link/connection.h"
#include "app/remote/front_panel.h"
#include "app/remote/remote.h"
#include "bench/yardstick.h"
#include "platform/clock.h"
#include "tests/support/link_rig.h"
#include "tests/support/sent_screen.h"
#include "tools/simulator/screen_formats.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 57600;  // the 557C's fastest, where everything but the line counts the most
constexpr int Presses = 10;
constexpr int PatienceMs = 10'000;  // for a picture that does not change: far longer than any press takes
/// Where the panel draws the instrument's screen, inside its thin frame.
constexpr QPoint ScreenCorner{2, 2};

struct Press {
    double Seconds;
    double WireSeconds;  ///< of the screen that the instrument sent in answer
};

/// Throws unless the instrument's screen was read after the key and `shown` is that screen.
void CheckShowsNewScreen(const QImage& shown, const simulator::State& instrument,
                         const std::vector<std::string>& commands)
{
    const auto key =
        std::ranges::find_if(commands, [](const std::string& command) { return command.starts_with("KY"); });
    if (std::none_of(key, commands.end(), [](const std::string& command) { return command.starts_with("QP"); }))
        throw std::runtime_error("The screen was not read after the key");
    const QImage sent = SentScreen(instrument.lastScreen);
    if (shown.copy({ScreenCorner, sent.size()}) != sent)
        throw std::runtime_error("The panel does not show the screen that the instrument sent after the key");
}

/// The quickest of several presses: whatever else runs on the machine can only add time.
Press QuickestPress(FrontPanel& panel, simulator::Simulator& instrument)
{
    Press quickest{std::numeric_limits<double>::infinity(), 0};
    for (int press = 0; press < Presses; ++press) {
        instrument.clearLog();
        // The instrument's screen names the latest key, so the new one differs from this one.
        const QImage before = panel.PbGraph->dc().image();
        QImage shown;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&panel, press % 2 == 0 ? Qt::Key_Left : Qt::Key_Right);
        QCoreApplication::processEvents();  // paints the panel with its new screen
        const bool changed = QTest::qWaitFor(
            [&] {
                shown = panel.PbGraph->dc().image();
                return shown != before;
            },
            PatienceMs);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1E9;
        if (!changed)
            throw std::runtime_error("The panel's picture did not change after the key");
        const simulator::State state = instrument.state();
        CheckShowsNewScreen(shown, state, instrument.commands());
        const double wire = static_cast<double>(simulator::encodeRunLength(state.lastScreen).size()) * 10 / Rate;
        if (seconds < quickest.Seconds)
            quickest = {seconds, wire};
    }
    return quickest;
}

/// On the panel that the Instrument menu opens for the model.
Press QuickestPress()
{
    LinkRig& rig = LinkRig::instance();
    platform::Clock::setSpeed(1);
    rig.attach({.model = "557C", .baud = Rate});
    InsConnect(LinkRig::InstrumentPort, Rate, false);
    if (!InsIsConnected())
        throw std::runtime_error("No connection");

    std::optional<Press> quickest;
    std::exception_ptr failure;
    // Runs once the panel shows the first screen, and leaves it to be closed.
    rig.onNextDialog<FrontPanel>([&](FrontPanel& panel) {
        try {
            quickest = QuickestPress(panel, rig.instrument());
        } catch (...) {
            failure = std::current_exception();
        }
    });
    InsOpenControl();
    if (failure)
        std::rethrow_exception(failure);
    if (!quickest)
        throw std::runtime_error("No panel");
    return *quickest;
}

const Figure KeyToScreen{"Key on a front panel until its screen follows", "x the screen's line time", 1.2, [] {
                             const Press press = QuickestPress();
                             return press.Seconds / press.WireSeconds;
                         }};

}  // namespace
