// A key pressed on a front panel, until the panel's copy of the screen shows what the instrument shows after it.
#include "app/link/connection.h"
#include "app/remote/front_panel.h"
#include "app/remote/panel_layout.h"
#include "app/remote/remote.h"
#include "bench/yardstick.h"
#include "platform/clock.h"
#include "tests/support/link_rig.h"
#include "tools/simulator/screen_formats.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr int Rate = 57600;  // the 557C's fastest, where everything but the line counts the most
constexpr int Presses = 10;

struct Press {
    double Seconds;
    double WireSeconds;  ///< of the screen that the instrument sent in answer
};

/// The quickest of several presses: whatever else runs on the machine can only add time.
Press QuickestPress()
{
    LinkRig& rig = LinkRig::instance();
    platform::Clock::setSpeed(1);
    rig.attach({.model = "557C", .baud = Rate});
    InsConnect(LinkRig::InstrumentPort, Rate, false);
    if (!InsIsConnected())
        throw std::runtime_error("No connection");

    FrontPanel panel(PanelLayoutOf(RemoteForm::FmRem55x));
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        throw std::runtime_error("No panel");
    Press quickest{std::numeric_limits<double>::infinity(), 0};
    for (int press = 0; press < Presses; ++press) {
        rig.instrument().clearLog();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&panel, press % 2 == 0 ? Qt::Key_Left : Qt::Key_Right);
        QCoreApplication::processEvents();  // paints the panel with its new screen
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1E9;
        const auto commands = rig.instrument().commands();
        if (std::ranges::none_of(commands, [](const std::string& command) { return command.starts_with("QP"); }))
            throw std::runtime_error("The screen was not read");
        const double wire =
            static_cast<double>(simulator::encodeRunLength(rig.instrument().state().lastScreen).size()) * 10 / Rate;
        if (seconds < quickest.Seconds)
            quickest = {seconds, wire};
    }
    panel.close();
    return quickest;
}

const Figure KeyToScreen{"Key on a front panel until its screen follows", "x the screen's line time", 1.2, [] {
                             const Press press = QuickestPress();
                             return press.Seconds / press.WireSeconds;
                         }};

}  // namespace
