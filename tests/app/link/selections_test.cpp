/*
 * Opens the dialogs that choose what to transfer, works them as a user would and checks the
 * selection they leave in globals such as ScreenSelection, WaveSelection and ReplaySelection.
 * onNextDialog has to be registered before DlgOpenSelect, because the dialog is modal and the
 * registered steps run while that call waits. Which form appears depends on the connected model,
 * so the connection comes first and the expected form type is itself part of the check. Some
 * choices also send commands to the instrument, whose failure turns an accepted dialog into a
 * cancelled one.
 */
#include "app/link/operations/selections.h"

#include "app/screens/meter/readings.h"
#include "app/transfers/dialogs/meter_dialog.h"
#include "app/transfers/dialogs/reference_dialog.h"
#include "app/transfers/dialogs/replay_dialog.h"
#include "app/transfers/dialogs/screen_dialogs.h"
#include "app/transfers/dialogs/selection_dialog.h"
#include "app/transfers/dialogs/setup_dialogs.h"
#include "app/transfers/dialogs/waveform_dialogs.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "tests/support/link_test.h"
#include "texts/link.h"
#include "texts/link_dialogs.h"

#include <QTest>

#include <tuple>

namespace {

using simulator::State;
using testing::ElementsAre;
using testing::IsEmpty;

// Turns the flags into ascending numbers, so that a test can name the expected memories or sources
// directly.
std::vector<int> selected(const ItemSelection& selection)
{
    std::vector<int> numbers;
    for (int number = 0; number < MaxMemories; ++number) {
        if (selection[number].Selected)
            numbers.push_back(number);
    }
    return numbers;
}

// The setup selection holds plain flags and no items, so they are copied into an ItemSelection to
// share the function above.
std::vector<int> selectedSetups()
{
    ItemSelection items;
    for (int memory = 0; memory < MaxMemories; ++memory)
        items[memory].Selected = SetupSelection[memory];
    return selected(items);
}

class Selections : public LinkTest {
protected:
    /// Opens the dialog, picks the entry of the list that has this memory or source, or else the first, and accepts.
    template <typename Form>
    DialogResult pick(SelectionKind kind, QComboBox* Form::* list, std::optional<int> number)
    {
        // Captures by value. The first entry stands for everything offered where a list has such
        // an entry; a number the list does not hold gives index -1, which picks no entry.
        onNextDialog<Form>([=](Form& dialog) {
            (dialog.*list)->setCurrentIndex(number ? (dialog.*list)->findData(*number) : 0);
            dialog.BtOk->click();
        });
        return DlgOpenSelect(kind);
    }
};

TEST_F(Selections, ScreensAreChosenAmongTheUsedMemories)
{
    connectTo("312");
    pick(SelectionKind::Screen, &FmScSel::CbScSel, {});
    // 0 is the actual screen, the others are memories in use. Empty memories are neither offered
    // nor part of the choice of all.
    EXPECT_THAT(selected(ScreenSelection), ElementsAre(0, 1, 2, 5));
    pick(SelectionKind::Screen, &FmScSel::CbScSel, 5);
    EXPECT_THAT(selected(ScreenSelection), ElementsAre(5));

    connectTo("313");
    pick(SelectionKind::Screen, &FmScSel::CbScSel, 5);
    EXPECT_THAT(selected(ScreenSelection), ElementsAre(1));

    connectTo("557C");
    pick(SelectionKind::Screen, &FmScSel7xx::CbScSel, 2);
    EXPECT_THAT(selected(ScreenSelection), ElementsAre(2));

    // With firmware 5 a 557C has no screen memories to offer, so the first entry yields the actual
    // screen alone.
    connectTo("557C", 5);
    pick(SelectionKind::Screen, &FmScSel7xx::CbScSel, {});
    EXPECT_THAT(selected(ScreenSelection), ElementsAre(0));
}

TEST_F(Selections, AReplayRangeMustBeInTheList)
{
    connectTo("554");
    onNextDialog<FmScSel55x>([this](FmScSel55x& dialog) {
        dialog.Range.Option->click();
        EXPECT_FALSE(dialog.OpActual->isChecked());
        // -100 is typed and not picked, so only the check on accepting can catch it. The dialog
        // stays open with the focus on the wrong field, and the same field then takes -3.
        dialog.Range.CbFrom->setEditText("-100");
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::ScreensBadFrame));
        EXPECT_EQ(dialog.focusWidget(), dialog.Range.CbFrom);
        dialog.Range.CbFrom->setEditText("-3");
        dialog.BtOk->click();
    });
    EXPECT_EQ(DlgOpenSelect(SelectionKind::Screen), DialogResult::Accepted);
    // The start is the frame that was typed, and the end, which was left alone, stays at the first
    // frame code.
    EXPECT_EQ(ScreenSelection[0], (SelectionItem{true, -3, FirstFrameCode, RangeMode::FromTo}));
}

TEST_F(Selections, LeavingAWrongRangeUndoesTheClickExceptOnCancel)
{
    connectTo();
    onNextDialog<FmRpSel>([this](FmRpSel& dialog) {
        // Focus changes reach the fields only in an active window, and the rest of this test
        // depends on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_FALSE(dialog.ChScr[3]->isEnabled());
        // The buttons have texts and contexts of this dialog's own; only Start says what it does here.
        for (const auto& [button, text, context, hint] :
             {std::tuple{dialog.BtOk, "&Start", 18301, "Close dialog box and read the chosen replay screens."},
              {dialog.BtCancel, "Cancel", 18302, "Cancel dialog box. Changes will have no effect."},
              {dialog.BtHelp, "&Help", 18305, "Show help information."}}) {
            EXPECT_EQ(button->text(), text);
            EXPECT_EQ(button->property("helpContext").toInt(), context) << text;
            EXPECT_EQ(button->property("statusHint").toString(), hint) << text;
        }
        dialog.Range.CbTo->setFocus();
        // Entering a field of the range is enough to choose the range option, without a click on
        // it.
        EXPECT_TRUE(dialog.Range.Option->isChecked());
        dialog.Range.CbTo->setEditText("x");

        // Moving the focus away from the x triggers the check, and the click lands on a box that
        // was ticked. The box must be ticked again afterwards, or correcting the range would
        // silently change the choice of screens.
        dialog.ChScr[0]->setFocus();
        dialog.ChScr[0]->click();
        // The focus comes back only after the click has been handled, so it has to be waited for.
        ASSERT_TRUE(waitUntil([&] { return dialog.focusWidget() == dialog.Range.CbTo; }));
        EXPECT_THAT(takeMessages(), ElementsAre(Text::ReplaySelBadFrame));
        EXPECT_TRUE(dialog.ChScr[0]->isChecked());

        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.BtCancel->setFocus();
        // Time for a check put off until after the focus change to show itself. None may come,
        // because a user who cancels need not correct the range first.
        QTest::qWait(20);
    });
    const ReplayRequest before = ReplaySelection;
    EXPECT_EQ(DlgOpenSelect(SelectionKind::Replay), DialogResult::Cancelled);
    EXPECT_EQ(ReplaySelection, before);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Selections, AllAndClearNeedFiveColumnsOfScreenMemories)
{
    // Columns: (s - 1) / 2 rounded half to even, at most 10, above six screens; s - 1 up to six.
    connectTo("312");
    // Worked through: 6 screens give 5 columns, enough for the buttons, but 7 give 3. 8 give 3.5
    // and 10 give 4.5, and both round to 4, so the buttons are missing; 11 give 5 and 12 round up
    // to 6. 21 reach the limit of 10.
    for (const auto& [screens, shown] : {std::pair{3, false},
                                         {5, false},
                                         {6, true},
                                         {7, false},
                                         {8, false},
                                         {10, false},
                                         {11, true},
                                         {12, true},
                                         {21, true}}) {
        // Overrides the count of the connected model, which spares the test a model for each
        // number.
        ModelCaps.ScreenCount = screens;
        onNextDialog<FmScSel>([&](FmScSel& dialog) {
            EXPECT_EQ(!dialog.BtAll->isHidden(), shown) << screens;
            EXPECT_EQ(!dialog.BtClear->isHidden(), shown) << screens;
            dialog.BtCancel->click();
        });
        DlgOpenSelect(SelectionKind::Screen);
    }
}

TEST_F(Selections, SetupsAreTickedOrPickedByModel)
{
    connectTo("554");
    onNextDialog<FmSuSelDsp>([](FmSuSelDsp& dialog) {
        // All disables itself once everything is ticked, and with nothing ticked the dialog cannot
        // be accepted.
        dialog.BtAll->click();
        EXPECT_FALSE(dialog.BtAll->isEnabled());
        dialog.BtClear->click();
        EXPECT_FALSE(dialog.BtOk->isEnabled());
        dialog.ChSetup.at(3)->click();
        dialog.ChSetup.at(12)->click();
        dialog.BtOk->click();
    });
    DlgOpenSelect(SelectionKind::Setup);
    EXPECT_THAT(selectedSetups(), ElementsAre(3, 12));

    // This model has a list instead of boxes, filled with the memories in use; its first entry
    // takes them all.
    connectTo("540-317");
    pick(SelectionKind::Setup, &FmSuSelDsp7xx::CbSuSel, {});
    EXPECT_THAT(selectedSetups(), ElementsAre(0, 1, 2, 5, 31));
    pick(SelectionKind::Setup, &FmSuSelDsp7xx::CbSuSel, 5);
    EXPECT_THAT(selectedSetups(), ElementsAre(5));
}

TEST_F(Selections, A31xOffersTheSourcesThatAnswer)
{
    connectTo("312");
    // Traces 10 and 21 are sources 0 and 5. The dialog has to find out which sources answer, and
    // those that do not are left out without a message.
    instrument().change([](State& state) { state.activeTraces = {10, 21}; });
    pick(SelectionKind::Waveform, &FmWvSel311::CbWvSel, {});
    EXPECT_THAT(selected(WaveSelection), ElementsAre(0, 5));
    pick(SelectionKind::Waveform, &FmWvSel311::CbWvSel, 5);
    EXPECT_THAT(selected(WaveSelection), ElementsAre(5));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Selections, OnlyTheBoxesOfTheChosenOptionCount)
{
    connectTo("540-329", 6.9);
    onNextDialog<FmWvSel55x>([](FmWvSel55x& dialog) {
        dialog.OpRange->button(static_cast<int>(RangeMode::TrendPlot))->click();
        EXPECT_FALSE(dialog.BtOk->isEnabled());
        // The second trend channel is source 5, while the second replay channel further down is
        // source 1. The same position thus means a different source under each option.
        dialog.ChTpChannel[1]->click();
        dialog.BtOk->click();
    });
    DlgOpenSelect(SelectionKind::Waveform);
    EXPECT_THAT(selected(WaveSelection), ElementsAre(5));

    onNextDialog<FmWvSel55x>([](FmWvSel55x& dialog) {
        // The earlier choice is still ticked when the dialog opens again. After the change of
        // option it must not count, although nobody unticked it, so source 5 is missing from the
        // result.
        EXPECT_TRUE(dialog.ChTpChannel[1]->isChecked() && dialog.ChTpChannel[1]->isEnabled());
        dialog.OpRange->button(static_cast<int>(RangeMode::AllFrames))->click();
        dialog.ChRpChannel[1]->click();
        dialog.BtOk->click();
    });
    DlgOpenSelect(SelectionKind::Waveform);
    EXPECT_THAT(selected(WaveSelection), ElementsAre(1));
    EXPECT_TRUE(WaveSelection[1].wantsReplay());
}

TEST_F(Selections, AStoredWaveformIsRecalledAndAFailedRecallEndsTheTransfer)
{
    connectTo();
    instrument().change([](State& state) { state.memories[1002] = state.setup; });
    // Entry 12 of the list stands for instrument memory 1002.
    EXPECT_EQ(pick(SelectionKind::Waveform, &FmWvSel7xx::CbWvSel, 12), DialogResult::Accepted);
    const std::vector<std::string> commands = takeCommands();
    // Only the end of the log matters, since filling the dialog sends queries of its own first.
    EXPECT_THAT(std::vector(commands.end() - 2, commands.end()), ElementsAre("RP", "RS  1002"));

    onNextDialog<FmWvSel7xx>([this](FmWvSel7xx& dialog) {
        // The dialog itself is accepted, but the recall behind it fails. The caller must see a
        // cancel, or it would transfer whatever waveform happens to be on the instrument.
        instrument().inject(Fault::refuse(2).on("RS"));
        dialog.CbWvSel->setCurrentIndex(1);
        dialog.BtOk->click();
    });
    EXPECT_EQ(DlgOpenSelect(SelectionKind::Waveform), DialogResult::Cancelled);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkRefused));
}

TEST_F(Selections, TextTypedOverAMemoryNeverReadsTheSelectionOfLastTime)
{
    const auto typeOver = [this](SelectionKind kind) {
        // SelectionDialog is the common base of the forms, so one handler serves all three kinds.
        onNextDialog<SelectionDialog>([](SelectionDialog& dialog) {
            auto* list = dialog.findChild<QComboBox*>();
            list->setCurrentIndex(list->findData(2));
            // The x makes the text of the screen and waveform lists match no entry, and they must
            // not fall back on an older selection. In the setup list the key changes nothing and
            // memory 2 stays picked.
            QTest::keyClicks(list, "x");
            dialog.BtOk->click();
        });
        return DlgOpenSelect(kind);
    };
    connectTo();
    EXPECT_EQ(typeOver(SelectionKind::Screen), DialogResult::Cancelled);
    EXPECT_EQ(typeOver(SelectionKind::Waveform), DialogResult::Cancelled);
    EXPECT_EQ(typeOver(SelectionKind::Setup), DialogResult::Accepted);
    EXPECT_THAT(selectedSetups(), ElementsAre(2));
}

TEST_F(Selections, ReadingsKeepTheirPlacesAndManyNeedConfirming)
{
    // Reading 1 cannot be displayed and gets no box, so from there on box n belongs to reading n +
    // 1. Reading 2 is selected but not enabled, so its box starts unticked and nothing is left to
    // accept.
    for (int index = 0; index < 11; ++index)
        MeterReadings[index] = {
            .Valid = true, .Displayable = index != 1, .Enabled = index != 2, .Selected = index == 2};
    answerNext(Answer::No);
    onNextDialog<FmMtSel>([this](FmMtSel& dialog) {
        ASSERT_EQ(dialog.ChReading.size(), 10U);
        EXPECT_FALSE(dialog.ChReading[1]->isChecked() || dialog.BtOk->isEnabled());
        dialog.BtAll->click();
        // All ticks ten boxes, which raises the question. It is answered with No, and the dialog
        // stays open for a smaller choice.
        dialog.BtOk->click();
        EXPECT_THAT(takeMessages(), ElementsAre(Text::AskManyReadings));
        // Box 2 is reading 3. The nine that remain are accepted without being asked about again.
        dialog.ChReading[2]->click();
        dialog.BtOk->click();
    });
    EXPECT_EQ(DlgOpenSelect(SelectionKind::Meter), DialogResult::Accepted);
    // Index 1 had no box and 3 was unticked. A mix-up of box and reading numbers would show here
    // as a shift by one.
    for (int index = 0; index < 11; ++index)
        EXPECT_EQ(MeterReadings[index].Selected, index != 1 && index != 3) << index;
}

TEST_F(Selections, TheActiveCurveGoesToEachTickedReference)
{
    connectTo("540-329");
    // Makes input A the active curve; the dialog only asks where it should go.
    WvCmdAcquireSource(0);
    onNextDialog<FmRefSel>([](FmRefSel& dialog) {
        dialog.ChReference[0]->click();
        dialog.ChReference[3]->click();
        dialog.BtOk->click();
    });
    DlgOpenSelect(SelectionKind::Reference);
    // The first and fourth boxes lead to traces 13 and 63. Accepting the dialog already sends the
    // curve, so the result is read from the instrument and not from a selection.
    EXPECT_THAT(instrument().state().references, ElementsAre(testing::Key(13), testing::Key(63)));
}

}  // namespace
