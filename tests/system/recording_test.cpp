/*
 * Kills the program in the middle of a recording, starts it again, answers its question by
 * keyboard, and looks for the values measured before the kill in what it copies to the clipboard.
 */
#include "tests/system/system_test.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using CrashedRecording = SystemTest;

TEST_F(CrashedRecording, IsRecoveredAtTheNextStart)
{
    instrument.change([](simulator::State& state) {
        // The third and fourth readings differ from the two that go into the preparation, so
        // finding them later shows that recorded values came back.
        state.readings[simulator::Mode::Scope] = {
            {.function = 2, .exponent = -1, .script = {"230.0E+0", "230.0E+0", "231.5E+0", "228.7E+0"}}};
    });
    rememberConnection();
    start();
    desktop.waitForFocus("Mervalind");
    desktop.press({"ctrl+l"});
    desktop.waitForFocus("Record Readings");
    desktop.press({"Return"});

    // Two values prepare the recording, and a cycle is on the disk before the next is asked for.
    ASSERT_TRUE(Eventually([&] { return std::ranges::count(instrument.commands(), "QM 11") >= 5; }));
    // SIGKILL leaves the program no chance to finish its file.
    process->kill();
    process->waitForFinished();

    process = program.start();
    ASSERT_TRUE(Eventually([&] {
        desktop.press({"alt+y"});
        return program.item("DDEStatus") == " 0";
    }));
    desktop.waitForFocus("Mervalind");
    desktop.press({"alt+e", "y"});
    ASSERT_TRUE(Eventually([&] { return desktop.clipboard().has_value(); }));
    EXPECT_THAT(desktop.clipboard()->toStdString(),
                testing::AllOf(HasSubstr("Voltage AC"), HasSubstr("2.315E+02"), HasSubstr("2.287E+02")));
}

}  // namespace
