/*
 * Drives the remote panel and the control dialog against a simulated instrument. Each test
 * connects a model, registers a callback for the next dialog and calls InsOpenControl, so the
 * clicks and keys happen while that dialog is open. The results are read from the instrument's key
 * list and mode, from the commands it received and from the messages shown. takeCommands also
 * serves to drop earlier traffic before the step under test.
 */
#include "app/link/connection.h"
#include "app/remote/control_dialog.h"
#include "app/remote/front_panel.h"
#include "app/remote/remote.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/setup/memory_pick.h"
#include "app/services/language.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "tests/support/sample_windows.h"
#include "texts/remote.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace testing;

namespace {

class Remote : public LinkTest {
protected:
    /// Opens the model's panel, and runs `use` when the first screen has arrived.
    void withPanel(const std::function<void(FrontPanel&)>& use)
    {
        // Register before opening: the callback belongs to the next dialog, and InsOpenControl is
        // what brings that dialog up.
        onNextDialog<FrontPanel>(use);
        InsOpenControl();
    }

    void withDialog(const std::function<void(FmControl&)>& use)
    {
        onNextDialog<FmControl>(use);
        InsOpenControl();
    }

    static void click(QWidget& widget, QPoint place) { QTest::mouseClick(&widget, Qt::LeftButton, {}, place); }
};

TEST_F(Remote, KeyCommandDependsOnModelAndFirmware)
{
    // The 557C changes its command between firmware 7.02 and 7.03, while the 557VEXA already uses
    // KY at 7.0.
    const struct {
        const char* model;
        double firmware;
        const char* command;
    } cases[] = {{"557C", 7.02, "EX 1990, 28"}, {"557C", 7.03, "KY 28"}, {"557VEXA", 7.0, "KY 28"}};
    for (const auto& [model, firmware, command] : cases) {
        connectTo(model, firmware);
        withPanel([&, &command = command](FrontPanel& panel) {
            // Drops the traffic of opening the panel, so that commands[0] is the first command
            // caused by the keys below. It must carry id 28, so C and Return may not send another
            // key ahead of it.
            takeCommands();
            QTest::keyClick(&panel, Qt::Key_C);
            QTest::keyClick(&panel, Qt::Key_Return);
            QTest::keyClick(&panel, Qt::Key_Left);
            const auto commands = takeCommands();
            // Inside the lambda a failed ASSERT leaves only the lambda, which is enough to keep
            // commands[0] from reading an empty list.
            ASSERT_GE(commands.size(), 2U);
            EXPECT_EQ(commands[0], command);
            EXPECT_THAT(commands, Contains("QP 0,12,B"));
            EXPECT_TRUE(panel.isVisible());
        });
    }
}

TEST_F(Remote, EveryDrawnKeyReachesTheInstrumentAndTheScreenFollows)
{
    const std::vector keys55x{35, 30, 31, 32, 34, 29, 5,  33, 27, 3, 25, 1, 28, 26, 11, 18, 19,
                              20, 21, 17, 4,  12, 6,  13, 14, 7,  8, 15, 9, 16, 10, 22, 2,  23};
    const std::vector twoInputs{35, 30, 31, 32, 29, 5,  23, 25, 1, 28, 26, 34, 24, 33, 27, 3,
                                11, 18, 17, 12, 13, 14, 15, 16, 4, 6,  7,  8,  9,  10, 19};
    std::vector fourInputs = twoInputs;
    fourInputs.insert(fourInputs.end(), {20, 21});

    const std::tuple<const char*, RemoteForm, std::vector<int>> panels[] = {
        {"557C", RemoteForm::FmRem55x, keys55x},
        {"557VEXA", RemoteForm::FmRemVexa, keys55x},
        {"540-329", RemoteForm::FmRem540xxx, fourInputs},
        {"540-327", RemoteForm::FmRem540xx2, twoInputs},
    };
    for (const auto& [model, form, keys] : panels) {
        connectTo(model);
        withPanel([&form = form](FrontPanel& panel) {
            // The copy keeps the first picture, as QImage shares its pixels only until one side is
            // changed.
            const QImage first = panel.PbGraph->dc().image();
            for (const PanelKey& key : PanelLayoutOf(form).Keys) {
                // Label and Power keys are not clicked, so the lists above hold the ids of the
                // remaining keys only.
                if (key.Look != KeyLook::Label && key.Look != KeyLook::Power)
                    click(panel, platform::toQRect(key.Area).center());
            }
            EXPECT_NE(panel.PbGraph->dc().image(), first);
            EXPECT_EQ(panel.windowTitle(), LangText(Text::PanelCaption));
        });
        // The order is free but the count is not: a key that arrives twice fails as surely as one
        // that is missing. For the 557C that means exactly 34 entries.
        EXPECT_THAT(instrument().state().keys, UnorderedElementsAreArray(keys)) << model;
        EXPECT_EQ(WinCount(), 0);
    }
}

TEST_F(Remote, ScreenLabelsEnterAndPowerOnThe540)
{
    connectTo("540-329");
    withPanel([&](FrontPanel& panel) {
        click(*panel.PbGraph, {241, 230});  // 239 in the screen's own units
        QTest::keyClick(&panel, Qt::Key_F1);

        // The click is handled before mouseClick returns, so the time measured here includes any
        // wait in the panel's handler.
        const auto start = platform::Clock::now();
        click(panel, {400, 460});
        EXPECT_GE(platform::Clock::now() - start, 500ms);

        click(panel, {196, 643});
        EXPECT_FALSE(panel.isVisible());
    });
    // Four inputs must leave exactly these three keys, in this order, and the last click must also
    // have closed the panel.
    EXPECT_THAT(instrument().state().keys, ElementsAre(31, 35, 24));
}

TEST_F(Remote, BusyPanelDropsInputAndStaysOpen)
{
    connectTo();
    withPanel([&](FrontPanel& panel) {
        // A zero timer fires once an event loop runs. The press below is sent synchronously, so
        // this code gets its turn within the handling of A, while the title still shows KeyInputA.
        // B, Escape and close() must then have no effect.
        QTimer::singleShot(0, &panel, [&] {
            EXPECT_EQ(panel.windowTitle(), LangText(Text::KeyInputA));
            QTest::keyClick(&panel, Qt::Key_B);
            QTest::keyClick(&panel, Qt::Key_Escape);
            EXPECT_FALSE(panel.close());
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {});
        QCoreApplication::sendEvent(&panel, &press);
        EXPECT_TRUE(panel.isVisible());
    });
    EXPECT_THAT(instrument().state().keys, ElementsAre(11));
}

TEST_F(Remote, MirrorNeverTakesAnOpenScreenWindow)
{
    // These windows are open before the panel is, and the same number must remain after the mirror
    // has drawn, without a message to the user.
    for (int i = 0; i < 24; ++i)
        SampleScreen();
    connectTo();
    withPanel([](FrontPanel& panel) {
        QTest::keyClick(&panel, Qt::Key_A);
        EXPECT_EQ(panel.PbGraph->dc().pixel(100, 100), Black);
    });
    EXPECT_THAT(instrument().state().keys, ElementsAre(11));
    EXPECT_EQ(WinCount(WindowKind::Screen), 24);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Remote, PanelCanBeClosedAfterTheCableWasPulled)
{
    connectTo();
    withPanel([&](FrontPanel& panel) {
        const QImage last = panel.PbGraph->dc().image();
        // With the link gone a key must neither change the picture nor leave the panel in the busy
        // state, where close() would be refused.
        instrument().hangUp();
        QTest::keyClick(&panel, Qt::Key_A);
        EXPECT_EQ(panel.PbGraph->dc().image(), last);
        EXPECT_TRUE(panel.close());
    });
    EXPECT_FALSE(RemotePanelOpen());
}

TEST_F(Remote, DialogSwitchesModesWhereTheModelHasThem)
{
    connectTo("313", 2);
    withDialog([](FmControl& dialog) { EXPECT_THAT(dialog.BtMode, IsEmpty()); });

    connectTo("551", 6);
    withDialog([&](FmControl& dialog) {
        using enum simulator::Mode;
        const simulator::Mode modes[] = {Scope, Meter, MeterTrend, ScopeTrend, ScopeRecord};
        ASSERT_EQ(dialog.BtMode.size(), std::size(modes));
        // Going backwards makes each click ask for a mode other than the one just set: button 4
        // gives ScopeRecord first, and button 0 ends with Scope.
        for (const int button : {4, 3, 2, 1, 0}) {
            dialog.BtMode[button]->click();
            EXPECT_EQ(instrument().state().mode, modes[button]) << button;
        }
    });
}

TEST_F(Remote, DialogWordsRefusalsForTheirCause)
{
    connectTo("551B", 6);
    withDialog([&](FmControl& dialog) {
        // The same kind of dialog gives different texts by cause: refusal 1 of AS yields the
        // general text for Refused, refusal 2 of RS yields text 12580.
        instrument().inject(Fault::refuse(1).on("AS"));
        dialog.CmAutoset->click();
        EXPECT_THAT(takeMessages(), ElementsAre(ErrTextOf(ResultCode::Refused).Id));

        instrument().inject(Fault::refuse(2).on("RS"));
        // Has to be in place before the click, which brings up a dialog of its own.
        acceptNextDialog();
        dialog.BtRecallSetup->click();
        EXPECT_THAT(takeMessages(), ElementsAre(TextId{12580}));

        // Empties the command list first, so that finding AT alone proves that the cancelled save
        // sent nothing.
        takeCommands();
        onNextDialog<FmSuSel>([](FmSuSel& pick) { pick.BtCancel->click(); });
        dialog.BtSaveSetup->click();
        dialog.BtArmTrig->click();
        EXPECT_THAT(takeCommands(), ElementsAre("AT"));
    });
}

}  // namespace
