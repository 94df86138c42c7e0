// The program with a simulated instrument on one of its ports:
//
//     TEST_F(Screens, ReportsARefusal)
//     {
//         connectTo("557C");
//         instrument().inject(Fault::refuse(2).on("QP"));
//         ScCmdReadActual();
//         EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkRefused));
//     }
//
// The clock runs fast, so that pauses cost little. The time-outs are long enough for a machine under load; a test that
// waits for one calls `shortenTimeouts` first.
#pragma once

#include "app/link/models.h"
#include "app/link/result_code.h"
#include "tests/support/app_test.h"
#include "tools/simulator/simulator.h"

#include <memory>
#include <string>
#include <vector>

using simulator::Fault;

void PrintTo(ResultCode code, std::ostream* out);

class LinkTest : public AppTest {
public:
    static constexpr int InstrumentPort = 99;
    static constexpr int ClockSpeed = 50;

protected:
    void SetUp() override;

    /// Puts an instrument on `InstrumentPort` without connecting. It takes the place of the one before. It is strict,
    /// and its settling pauses run on the program's fast clock.
    void attach(const simulator::Options& options);

    /// Attaches a fast instrument, connects and clears its log. Throws if that fails.
    void connectTo(const std::string& model = "557C", double firmware = 7.04);

    /// To less than half a second of real time.
    static void shortenTimeouts();

    simulator::Simulator& instrument() { return *m_instrument; }

    /// What the instrument has heard since the last call.
    std::vector<std::string> takeCommands();

private:
    std::unique_ptr<simulator::Simulator> m_instrument;
};
