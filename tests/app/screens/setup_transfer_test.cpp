/*
 * Moves instrument setups between a simulated instrument, windows, files and dialogs. The helpers
 * read and send fill the selection or the table and run the transfer, after which a test compares
 * the instrument's state and the commands it received. On many models a memory can be reached only
 * by way of the actual setup, so the transfer first fetches that setup with QS and puts it back
 * with PS, even after an error. Tests of dialogs register their handler before they make the call
 * that opens the dialog.
 */
#include "app/files/open.h"
#include "app/files/save.h"
#include "app/link/operations/selections.h"
#include "app/link/result_code.h"
#include "app/screens/setup/memory_list.h"
#include "app/screens/setup/memory_pick.h"
#include "app/screens/setup/send_dialog.h"
#include "app/screens/setup/setup_reading.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/status.h"
#include "app/transfers/selection_commands.h"
#include "app/windows/closing.h"
#include "app/windows/form_state.h"
#include "tests/app/screens/setup_samples.h"
#include "tests/support/link_test.h"
#include "texts/setups.h"

#include <numeric>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The key of the title in a simulated setup. On the color models used here it holds an
// eight-character stamp followed by the user's text.
constexpr int TitleField = 130;

class SetupTransfer : public LinkTest {
protected:
    static void read(const std::vector<int>& memories)
    {
        // The selection is shared by all transfers, so an earlier choice has to be cleared first.
        SetupSelection = {};
        for (const int memory : memories)
            SetupSelection[memory] = true;
        // Must stay alive until the transfer has returned, so it is a named variable and not a
        // temporary.
        const CommandScope command;
        SuRdSetups();
    }

    static void send(const std::vector<std::pair<int, int>>& windowsAndTargets)
    {
        // Entries keep the order in which the test lists them, so the order of the commands can be
        // compared with it.
        std::vector<SetupSendEntry> table;
        for (const auto& [window, target] : windowsAndTargets)
            table.push_back({.WindowNo = window, .TargetMemory = target, .SendFlag = true});
        const CommandScope command;
        SuSendSetups(table);
    }

    /// The commands since the last call, without uploads and status queries.
    std::vector<std::string> takeSetupCommands()
    {
        std::vector<std::string> commands = takeCommands();
        std::erase_if(commands,
                      [](const std::string& command) { return command.starts_with("#0") || command == "ST"; });
        return commands;
    }

    static void choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not when code sets the index, so the
        // signal is raised by hand.
        Q_EMIT list->activated(index);
    }

    // Gives the visible rows from top to bottom, with x for a ticked box and - for an empty one.
    static std::string ticks(const FmSuSelSnd& dialog)
    {
        std::string marks;
        for (const QCheckBox* box : dialog.CbSetup)
            marks += box->isChecked() ? 'x' : '-';
        return marks;
    }
};

TEST_F(SetupTransfer, MemoriesAreReadThroughTheActualSetupWhereTheyMustBe)
{
    struct Case {
        const char* model;
        double firmware;
        std::vector<int> memories;
        std::vector<std::string> commands;
    };
    // For memories 3 and 4 the first QS fetches the actual setup, each RS recalls a memory that
    // the next QS reads, and one PS at the end restores. Memory 0 is the actual setup: it is read
    // by that first QS and needs no PS when it is alone. The 540-347 takes 31 as 1001, while the
    // 313 reads a memory directly.
    const Case cases[] = {
        {"551B", 6, {3, 4}, {"QS", "RS  3", "QS", "RS  4", "QS", "PS"}},
        {"551B", 6, {0, 3}, {"QS", "RS  3", "QS", "PS"}},
        {"551B", 6, {0}, {"QS"}},
        {"551B", 5, {3}, {"QS", "RS  3", "QS", "PS"}},
        {"557", 5, {3}, {"QS", "RS  3", "QS", "PS"}},
        {"311", 1, {3}, {"QS", "RS  3", "QS", "PS"}},
        {"540-347", 9, {31}, {"QS", "RS  1001", "QS", "PS"}},
        {"313", 2, {5}, {"QS 5"}},
    };
    for (const auto& [model, firmware, memories, commands] : cases) {
        connectTo(model, firmware);
        // The memories are filled after connecting, since they belong to the instrument that is
        // now simulated.
        instrument().change(
            [&](simulator::State& state) { state.memories[3] = state.memories[4] = SetupNamed(model, "M"); });
        const simulator::Setup actual = instrument().state().setup;
        read(memories);
        EXPECT_EQ(takeSetupCommands(), commands) << model << " at " << firmware;
        EXPECT_EQ(instrument().state().setup, actual) << model;
        EXPECT_EQ(SuRecord(LastCreatedWindow).MemoryNo, memories.back()) << model;
    }
}

TEST_F(SetupTransfer, TheInstrumentIsLeftAsItWasWhateverGoesWrong)
{
    connectTo("557C");
    const simulator::Setup actual = instrument().state().setup;
    std::vector<int> all(ModelCaps.SetupCount);
    std::iota(all.begin(), all.end(), 0);

    read(all);
    EXPECT_THAT(takeMessages(), IsEmpty());
    // Reading all memories passes over the empty ones without a message. Choosing memory 3 by
    // itself, as below, does report it.
    EXPECT_EQ(WinCount(), 5);
    EXPECT_EQ(instrument().state().setup, actual);

    read({1, 3});
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupMemoryEmpty));
    EXPECT_EQ(instrument().state().setup, actual);

    // The first QS fetches the actual setup and is let through. The damaged second one comes when
    // memory 1 has already been recalled, so the setup must be restored despite the error.
    instrument().inject(Fault::badCheckByte().on("QS").skip(1));
    read({1, 2});
    EXPECT_THAT(takeMessages(), ElementsAre(ErrTextOf(ResultCode::BadChecksum).Id));
    EXPECT_EQ(instrument().state().setup, actual);

    // Storing is refused after the setup has been loaded, so here too the old one has to come
    // back.
    instrument().inject(Fault::refuse(2).on("SS"));
    send({{LastCreatedWindow, 3}});
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(instrument().state().setup, actual);

    takeSetupCommands();
    // If the actual setup cannot be fetched, there is nothing to restore it from. No memory may be
    // recalled then, and QS remains the only command.
    instrument().inject(Fault::refuse(2).on("QS"));
    read(all);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupMemoryEmpty));
    EXPECT_THAT(takeSetupCommands(), ElementsAre("QS"));
}

TEST_F(SetupTransfer, ASetupArrivesByteForByteAfterSavingAndReopening)
{
    for (const char* model : {"311", "313", "557", "554B", "731C", "540-317"}) {
        connectTo(model);
        read({1});
        ASSERT_EQ(FileSaveByExt(folder / "setup.kwf", {}, std::array{LastCreatedWindow}, false), SaveResult::Saved)
            << model;
        // Closing the window makes sure that what is sent afterwards comes from the file.
        WinClose(LastCreatedWindow);
        ASSERT_EQ(FileOpenByExt(folder / "setup.kwf", true), LoadResult::Complete) << model;
        send({{LastCreatedWindow, 3}});
        simulator::State state = instrument().state();
        // Memory 3 was written from the file and memory 1 is where the setup came from, so
        // equality covers the whole way there and back.
        EXPECT_EQ(state.memories[3], state.memories[1]) << model;
        WinClose(LastCreatedWindow);
    }
}

TEST_F(SetupTransfer, SendingChangesOnlyTheUserTextOfTheTitle)
{
    const std::string stamp = SetupNamed("731C", "")[TitleField].substr(0, 8);
    // The 311 splits the text after nine characters into two fields closed by zeros and keeps its
    // date and time behind them. The literals are divided there because a zero escape directly
    // before 15 or 10 would be read as one octal number. An empty name leaves the stored title as
    // it is.
    const std::array<std::string, 3> cases[] = {
        {"311", "ABCDEFGHIJKL",
         "ABCDEFGHI\0JKL\0\0\0\0\0"
         "15/03/2024\0"
         "10:30:45\0"s},
        {"731C", "Pump", stamp + "Pump\0"s},
        {"557C", "", SetupNamed("557C", "Stored")[TitleField]},
    };
    for (const auto& [model, name, title] : cases) {
        connectTo(model);
        send({{OpenSetup(model, 0, name), 0}});
        // Everything but the title is taken from the stored setup, so a change to another field
        // fails the comparison.
        simulator::Setup expected = SetupNamed(model, "Stored");
        expected[TitleField] = title;
        EXPECT_EQ(instrument().state().setup, expected) << model;
    }
}

TEST_F(SetupTransfer, ARenamedSetupKeepsTheTimeStampThatItWasReadWith)
{
    connectTo("742C");
    const std::string stamp = instrument().state().setup[TitleField].substr(0, 8);
    read({0});
    // The second name must follow the stamp directly, with nothing left of the first one.
    for (const std::string name : {"Pump", "Fan"}) {
        SuRecord(LastCreatedWindow).UserText = name;
        send({{LastCreatedWindow, 0}});
        EXPECT_EQ(instrument().state().setup[TitleField], stamp + name + '\0');
    }
}

TEST_F(SetupTransfer, WithoutAChoiceNoDialogIsShown)
{
    connectTo("557C");
    // With one setup only the actual one remains, so there is nothing to choose. The window's
    // memory 5 is ignored as a target, and the setup goes out with a plain PS.
    ModelCaps.SetupCount = 1;
    SuMenuRead();
    SuRecord(LastCreatedWindow).MemoryNo = 5;
    SuMenuSend();
    EXPECT_THAT(takeSetupCommands(), ElementsAre("QS", "PS"));
}

TEST_F(SetupTransfer, TheActualSetupIsSentLastOrElseRestored)
{
    connectTo("540-347", 9);
    const int window = OpenSetup("540-347");
    // SS stores the actual setup, so each target needs a PS before it. Target 0 comes first in the
    // table but is sent last, or the others would overwrite it. That last PS also makes fetching
    // and restoring the old setup needless.
    send({{window, 0}, {window, 2}, {window, 5}});
    EXPECT_THAT(takeSetupCommands(), ElementsAre("PS", "SS  2", "PS", "SS  5", "PS"));
    // The setup of the other model is refused, but the rest of the table is still sent. Without
    // target 0 the old setup is fetched first and put back at the end. Memory 33 is addressed as
    // 1003.
    send({{OpenSetup("540-337"), 1}, {window, 33}});
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupOfOtherModel));
    EXPECT_THAT(takeSetupCommands(), ElementsAre("QS", "PS", "SS  1003", "PS"));

    connectTo("312", 2);
    send({{OpenSetup("312"), 4}});
    EXPECT_THAT(takeSetupCommands(), ElementsAre("PS 4"));
}

TEST_F(SetupTransfer, TheDialogGivesEachMemoryToOneSetup)
{
    connectTo("551", 5);
    const int oldest = OpenSetup("557", 4);
    // With the first window and the 551B there are ten windows for eight visible rows, newest on
    // top. The two that want memory 3 and the two that want memory 4 compete.
    for (const int memory : {8, 7, 6, 5, 4, 99, 3, 3})
        OpenSetup("557", memory);
    OpenSetup("551B", 1);
    WinSetFocus(oldest);

    onNextDialog<FmSuSelSnd>([this](FmSuSelSnd& dialog) {
        EXPECT_EQ(ticks(dialog), "-x-x-xxx") << "the active window, in the last row, has taken memory 4";
        dialog.CbSetup[0]->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupOfOtherModel));
        // Row 2 wants memory 3 as well, so ticking it takes the memory from row 1, whose tick goes
        // out.
        dialog.CbSetup[2]->click();
        EXPECT_EQ(ticks(dialog), "--xx-xxx");

        // The rows now start at the third window, so slot 2 is the second one for memory 4. Giving
        // it memory 8 ticks it and unticks the window in slot 6, which had that memory.
        dialog.Scrollbar->setValue(2);
        choose(dialog.ComTo[2], 8);
        EXPECT_EQ(ticks(dialog), "xxxxxx-x");
        for (const int slot : {0, 1, 2, 3, 4, 5, 7})
            dialog.CbSetup[slot]->click();
        // With nothing ticked there is nothing to send. Ticking slot 2 again leaves one entry, for
        // memory 8, as the commands below show.
        EXPECT_FALSE(dialog.BtOk->isEnabled());
        dialog.CbSetup[2]->click();
        dialog.BtOk->click();
    });
    SuMenuSend();
    EXPECT_THAT(takeSetupCommands(), ElementsAre("QS", "PS", "SS  8", "PS"));
}

TEST_F(SetupTransfer, TheMemoryListAsksOnlyForWhatIsInUse)
{
    connectTo("540-347", 9);
    instrument().change([](simulator::State& state) { state.memories[2] = SetupNamed("540-347", "Pump"); });
    // The reply to QF tells which memories are in use. In the first byte, 05 has bits 0 and 2 set,
    // which leads to QS for the actual setup and QS 2, while 04 leads to QS 2 alone. With a count
    // of -9 nothing is asked for, although the byte is FF.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"10,2,\x05\x01"s, {"QF", "QS", "QS 2"}},
        {"30,10,\x04\0\0\0\0"s, {"QF", "QS 2"}},
        {"-9,0,\xFF"s, {"QF"}},
    };
    for (const auto& [flags, commands] : cases) {
        instrument().inject(Fault::answer("0\r" + flags + '\r').on("QF"));
        SuRdList(20);
        EXPECT_EQ(takeSetupCommands(), commands) << flags;
    }

    // A reply that cannot be understood says nothing about use, so each memory from 2 to 3 is
    // asked for.
    instrument().inject(Fault::answer("0\rno counts\r").on("QF"));
    const std::vector<MemoryListEntry> list = SuRdListFrom(2, 3);
    EXPECT_THAT(takeSetupCommands(), ElementsAre("QF", "QS 2", "QS 3"));
    // The time is a count of days with the hour as its fraction: 0.44 of a day is about half past
    // ten, and the tolerance of 0.01 is some 14 minutes.
    EXPECT_THAT(list[2], testing::FieldsAre(true, "Pump", testing::DoubleNear(45366.44, 0.01)));
    EXPECT_FALSE(list[3].Used);
}

TEST_F(SetupTransfer, ThePickRemembersOnlyAConfirmedMemory)
{
    connectTo("540-347", 9);
    onNextDialog<FmSuSel>([](FmSuSel& dialog) {
        EXPECT_EQ(dialog.CxSetup->count(), 40);
        // The list starts with memory 1, so index 6 is memory 7.
        dialog.CxSetup->setCurrentIndex(6);
        dialog.BtOk->click();
    });
    DlgShow<FmSuSel>(SetupPickMode::Save);
    onNextDialog<FmSuSel>([](FmSuSel& dialog) {
        EXPECT_EQ(dialog.CxSetup->currentText(), "Setup 7");
        // The handler changes the choice but never presses OK, so the remembered memory stays 7.
        // The new dialog had opened on it although its mode differs.
        dialog.CxSetup->setCurrentIndex(0);
    });
    DlgShow<FmSuSel>(SetupPickMode::Recall);
    EXPECT_EQ(SetupPickMemory, 7);
}

}  // namespace
