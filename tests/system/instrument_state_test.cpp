// Transfers of every family from an instrument that runs, that must be put on hold first, or that has a menu open.

#include "tests/system/system_test.h"

namespace {

using namespace testing;

// A row of the table that the tests run over; its flags decide which outcome a test expects.
struct Family {
    const char* model;
    double firmware;
    bool holdsForData;  ///< Hands over waveforms and screens only on hold; the 31x models never ask for it.
    const char* printRequest;
    bool listsSetups;  ///< The setup dialog reads the memories itself, and leaves out those that it cannot read.
};

const Family Families[] = {
    {"313", 2.0, false, "QP 0,10,B", true},
    {"557", 7.04, true, "QP 0,10,B", false},
    {"557C", 7.04, true, "QP 0,12,B", false},
    {"540-329", 7.04, true, "QP 0,12,B", false},
};

// Starts the program against one family's instrument, and runs transfers either by a command or by
// keys. Both ways go through answerBoxes, which answers and counts the boxes that come up
// meanwhile.
class InstrumentState : public SystemTest, public WithParamInterface<Family> {
protected:
    InstrumentState() : SystemTest("enu", {.model = GetParam().model, .firmware = GetParam().firmware, .fast = true})
    {
        instrument.change([](simulator::State& state) { state.replayCount = 2; });
        rememberConnection("ShortTimeout=1500\nMediumTimeout=1500\nLongTimeout=1500\n");
    }

    void SetUp() override
    {
        start();
        desktop.waitForFocus(MainFrame);
        // The window can have the focus before a command succeeds, hence the retries.
        ASSERT_TRUE(Eventually([&] { return program.execute("Connect") == " 0"; }));
        // Message boxes bear the same title as the frame. The frames are noted before the first
        // transfer, and answerBoxes takes whatever else matches for a box.
        m_frames = desktop.windows(MainFrame);
        instrument.clearLog();
    }

    struct Outcome {
        QString status;
        int boxes = 0;  ///< That came up, one after the other.
    };

    /// Runs a command of another program, answering each box that comes up with `answer`.
    Outcome execute(const QString& command, const QString& answer = "Return")
    {
        // The call runs on its own, as it cannot return until its boxes have been answered here.
        const auto client = program.startCall("Execute", {command});
        const int boxes = answerBoxes(answer, [&] { return !client->running(); });
        return {program.item("DDEStatus").value_or("ended"), boxes};
    }

    /// Opens a selection dialog with `keys`, accepts it, and answers each box that comes up with `answer`.
    int select(const QStringList& keys, const QString& dialog, const QString& answer = "Return")
    {
        desktop.press(keys);
        desktop.waitForFocus(dialog);
        desktop.press({"Return"});
        // Keys leave no call to wait for, so Connect serves as a probe: it is sent once the dialog
        // has closed, and 0 means that the program takes commands again.
        return answerBoxes(answer,
                           [&] { return desktop.windows(dialog).isEmpty() && program.execute("Connect") == " 0"; });
    }

    /// The commands that the instrument has heard since the last call.
    std::vector<std::string> heard()
    {
        std::vector<std::string> commands = instrument.commands();
        instrument.clearLog();
        return commands;
    }

    static constexpr auto MainFrame = "^Mervalind$";

private:
    int answerBoxes(const QString& answer, const std::function<bool()>& ended)
    {
        QStringList answered;
        EXPECT_TRUE(Eventually([&] {
            QStringList boxes = desktop.windows(MainFrame);
            for (const QString& frame : m_frames)
                boxes.removeAll(frame);
            // The end is tested only while no box is up, so that the probe of select is not sent
            // into an open question.
            if (boxes.isEmpty())
                return ended();
            // A key pressed before the box has the keyboard would go to the frame.
            const QString active = desktop.run("xdotool", {"getactivewindow"}).value_or("").trimmed();
            // A box can still be listed after its key was sent. The noted window ids keep it from
            // being answered or counted twice: one box answered and another following it give 2.
            if (boxes.contains(active) && !answered.contains(active)) {
                answered.append(active);
                desktop.press({answer});
            }
            return false;
        }));
        return static_cast<int>(answered.size());
    }

    QStringList m_frames;
};

/// Whether a command that begins with `first` was heard, and one that begins with `then` after it.
Matcher<std::vector<std::string>> HeardInOrder(const std::string& first, const std::string& then)
{
    // Captures copies, since the matcher outlives the arguments. The second search begins at the
    // first match itself, so the two beginnings must differ, as "HO" and "ST" do.
    return Truly([=](const std::vector<std::string>& commands) {
        const auto startsWith = [](const std::string& start) {
            return [start](const std::string& command) { return command.starts_with(start); };
        };
        const auto at = std::ranges::find_if(commands, startsWith(first));
        return at != commands.end() && std::find_if(at, commands.end(), startsWith(then)) != commands.end();
    });
}

TEST_P(InstrumentState, AnOpenMenuIsReportedForEveryTransfer)
{
    instrument.change([](simulator::State& state) { state.menuOpen = true; });

    const Outcome screen = execute("Screen");
    EXPECT_EQ(screen.status, " 13") << "The instrument cannot do it in its present state.";
    EXPECT_EQ(screen.boxes, 1);
    // The print request goes out before ST, so the menu is noticed from the failed request and not
    // beforehand.
    EXPECT_THAT(heard(), HeardInOrder(GetParam().printRequest, "ST"));

    const Outcome waveform = execute("Waveform A");
    EXPECT_NE(waveform.status, " 0");
    EXPECT_EQ(waveform.boxes, 1);
    EXPECT_THAT(heard(), Contains("ST"));

    const Outcome reading = execute("Reading 1,NoClip");
    EXPECT_NE(reading.status, " 0");
    EXPECT_THAT(heard(), Contains("ST"));

    // Where the dialog reads the memories itself, it leaves out the unreadable ones and no box
    // comes up; elsewhere the accepted transfer fails with one.
    EXPECT_EQ(select({"alt+i", "u"}, "Select Setups"), GetParam().listsSetups ? 0 : 1);
    EXPECT_THAT(heard(), HeardInOrder("QS", "ST"));

    if (GetParam().holdsForData) {
        instrument.change([](simulator::State& state) { state.needsHold = true; });
        // The one box is the question about holding. HO is sent after the yes, but no print
        // request may follow.
        const Outcome held = execute("Screen", "alt+y");
        EXPECT_NE(held.status, " 0");
        EXPECT_EQ(held.boxes, 1) << "A hold that the menu keeps from working ends the transfer without a message.";
        EXPECT_THAT(heard(), AllOf(HeardInOrder("HO", "ST"), Each(Not(StartsWith("QP")))));
    }

    // Where the branch above ran, needsHold is still set, so the question comes again and takes
    // the yes.
    instrument.change([](simulator::State& state) { state.menuOpen = false; });
    EXPECT_EQ(execute("Screen", "alt+y").status, " 0") << "Once the menu is closed, it goes on as before.";
    EXPECT_THAT(instrument.unsettled(), IsEmpty());
}

TEST_P(InstrumentState, AsksBeforeHoldingForScreensWaveformsAndReplays)
{
    const bool asks = GetParam().holdsForData;
    instrument.change([](simulator::State& state) { state.needsHold = true; });

    // The single box is the question itself; after No, neither the hold nor a print request may be
    // sent.
    if (asks) {
        const Outcome refused = execute("Screen", "alt+n");
        EXPECT_EQ(refused.boxes, 1) << "No ends the transfer without a message.";
        EXPECT_NE(refused.status, " 0");
        EXPECT_THAT(heard(), Each(Not(AnyOf("HO", StartsWith("QP")))));
    }

    const Outcome screen = execute("Screen", "alt+y");
    EXPECT_EQ(screen.status, " 0");
    EXPECT_EQ(screen.boxes, asks ? 1 : 0);
    if (asks)
        EXPECT_THAT(heard(), HeardInOrder("HO", GetParam().printRequest));
    else
        EXPECT_THAT(heard(), AllOf(Contains(GetParam().printRequest), Each(Ne("HO"))));
    // Where it asked, the program leaves the instrument on hold, which the next waveform builds
    // on.
    EXPECT_EQ(instrument.state().hold, asks);

    EXPECT_EQ(execute("Waveform A", "alt+y").boxes, 0) << "On hold, it asks no more.";
    instrument.change([](simulator::State& state) { state.hold = false; });
    const Outcome waveform = execute("Waveform A", "alt+y");
    EXPECT_EQ(waveform.status, " 0");
    EXPECT_EQ(waveform.boxes, asks ? 1 : 0);
    // The log covers both waveforms. The first found the instrument on hold, so a QW 10 after HO
    // belongs to the second.
    EXPECT_THAT(heard(), asks ? HeardInOrder("HO", "QW 10") : Contains("QW 10"));

    instrument.change([](simulator::State& state) { state.hold = false; });
    EXPECT_EQ(execute("Reading 1,NoClip").boxes, 0) << "Readings come while it runs.";
    EXPECT_EQ(select({"alt+i", "u"}, "Select Setups"), 0) << "So do setups.";
    EXPECT_THAT(heard(), AllOf(Contains("QS"), Each(Ne("HO"))));

    // Hold is still off, so the replay has to ask: HO, RP  0 and the print request must come in
    // that order.
    if (asks) {
        EXPECT_EQ(select({"ctrl+y"}, "Select Replay", "alt+y"), 1);
        EXPECT_THAT(heard(), AllOf(HeardInOrder("HO", "RP  0"), HeardInOrder("RP  0", GetParam().printRequest)));
    }
    EXPECT_THAT(instrument.unsettled(), IsEmpty());
}

// GoogleTest allows no hyphen in a test name, so "540-329" becomes Brask540329.
INSTANTIATE_TEST_SUITE_P(EveryFamily, InstrumentState, ValuesIn(Families), [](const TestParamInfo<Family>& info) {
    std::string name = info.param.model;
    std::erase(name, '-');
    return "Brask" + name;
});

}  // namespace
