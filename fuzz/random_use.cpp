// A user who picks menu items, keys and clicks at random, with an instrument that fails now and then. Nothing may
// crash, hang, leak or show the failure box. scripts/random_use.sh runs it under the sanitizers.

#include "app/link/serial_link.h"
#include "app/services/dialog.h"
#include "app/services/message_form.h"
#include "app/services/project.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menus.h"
#include "app/shell/toolbar.h"
#include "platform/code_page.h"
#include "tests/support/link_test.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>

#include <iostream>
#include <random>
#include <set>

namespace {

constexpr Qt::Key EditingKeys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home,
                                   Qt::Key_End,  Qt::Key_PageUp, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace,
                                   Qt::Key_Tab,  Qt::Key_Space,  Qt::Key_Escape, Qt::Key_Insert, Qt::Key_PageDown};
// No modifier stands twice, so half of the picks are plain keys or clicks.
constexpr Qt::KeyboardModifier Modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
constexpr std::string_view Characters = "0123456789.,-+e mVkCXY";
constexpr const char* FileNames[] = {"a.KWF", "b.KWF", "c.CSV", "d.TXT", "e.BMP", "f.PCX"};

// A variable that is set but holds no number gives 0, not the fallback: RANDOM_USE_SECONDS=abc
// would end the moves at once.
int Setting(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// A timer in run() sets the pace. Until the time is up or a check fails, each tick queues a
// move(), which acts on whatever is in front: a popup, then a modal dialog, then a document or the
// menus. After that each tick queues a windDown() until the program is idle with nothing open. All
// choices come from one generator, so a seed repeats the same draws, though timing can still
// change what they meet.
class RandomUse : public LinkTest {
protected:
    void run()
    {
        const QDeadlineTimer end(std::chrono::seconds(Setting("RANDOM_USE_SECONDS", 10)));
        QEventLoop loop;
        QTimer pace;
        // A move may wait in an event loop of its own, and a timer does not fire inside its own handler.
        pace.callOnTimeout([&] {
            // The zero timer lets this handler return first, so `pace` can go on firing while a
            // move sits in a dialog's own loop, and the next move can then use that dialog. With
            // `pace` as context, calls still queued when run() ends are dropped.
            if (!end.hasExpired() && !HasFailure())
                QTimer::singleShot(0, &pace, [this] { move(); });
            else if (PrjIsIdle() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                loop.quit();
            else
                QTimer::singleShot(0, &pace, [this] { windDown(); });
        });
        pace.start(15);
        loop.exec();
        std::cout << m_moves << " moves, " << m_dialogs.size() << " different dialogs, at most " << m_mostWindows
                  << " windows, " << instrument().commands().size() << " commands to the instrument\n";
    }

    // The limit must not be zero, as it is the divisor of a remainder. So anyOf() needs a choice
    // that is not empty.
    int below(std::size_t limit) { return static_cast<int>(m_random() % limit); }
    bool oneIn(int count) { return below(count) == 0; }
    // Returns a copy of the element, so the choices may be a temporary list.
    auto anyOf(const auto& choices) { return choices[below(std::size(choices))]; }

private:
    void move()
    {
        ++m_moves;
        m_mostWindows = std::max(m_mostWindows, MfMain->Client->subWindowList().size());
        // With a tick every 15 ms, one in 150 comes to a fault about every 2.25 seconds at the
        // fastest.
        if (oneIn(150))
            disturbInstrument();
        // The order matters: a popup can be open above a modal dialog and takes the input first.
        // Down stands three times among five keys, so a menu is usually walked through for a while
        // before Return or Escape ends it.
        if (QWidget* popup = QApplication::activePopupWidget())
            press(*popup, anyOf(std::array{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape}));
        else if (QWidget* dialog = QApplication::activeModalWidget())
            useDialog(*dialog);
        else if (!PrjIsIdle() && oneIn(25))
            MnRequestStop();
        else if (QMdiSubWindow* window = MfMain->Client->currentSubWindow(); window && !oneIn(4))
            useDocument(*window);
        else
            command();
    }

    // Takes one step towards rest per call, closing what is in front; run() calls again for
    // whatever lies beneath. The faults go first so that work in progress can end. A message form
    // is answered through its OK button or, without one, its No button, rather than closed.
    void windDown()
    {
        instrument().clearFaults();
        MnRequestStop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (auto* message = dynamic_cast<FmMsg*>(QApplication::activeModalWidget()))
            (message->BtOk ? message->BtOk : message->BtNo)->click();
        else if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    }

    void disturbInstrument()
    {
        // Half of the offsets fall within the first 10 bytes, which short replies have too; the
        // rest spread up to 599.
        const std::size_t offset = below(oneIn(2) ? 10 : 600);
        // Every fault is built before one is picked, so each call draws the same number of random
        // values whichever is chosen.
        const Fault faults[] = {Fault::refuse(1 + below(6)), Fault::silence(),
                                Fault::cutAfter(offset),     Fault::badCheckByte(),
                                Fault::noise("\x11x\r"),     Fault::overwrite(offset, "\xFF\x7F"),
                                Fault::hangUpAfter(offset)};
        instrument().inject(anyOf(faults));
    }

    void command()
    {
        // Without this, an instrument that has hung up would be gone for the rest of the run, and
        // later commands could not connect to it.
        if (!ComState.Connected && !std::filesystem::exists(instrument().port()))
            instrument().plugIn();
        // A third of the commands go through the toolbar. Clicking a disabled button does nothing.
        if (oneIn(3)) {
            anyOf(MfMain->PbToolbar->findChildren<QToolButton*>())->click();
            return;
        }
        const auto item = static_cast<MenuItem>(below(MenuItemCount));
        // Exit is left out, as it would end the program under the test. Closing all windows goes
        // through one time in four, so that documents have time to gather.
        if (item != MnFileExit && (item != MnWindowCloseAll || oneIn(4)))
            MnAction(item).trigger();
    }

    void useDocument(QMdiSubWindow& window)
    {
        // Each chance is drawn only if those before it failed: 5 percent switch windows, 4.75
        // resize, about 2.3 change the window state, and the remaining 88 use a control.
        if (oneIn(20))
            MfMain->Client->setActiveSubWindow(anyOf(MfMain->Client->subWindowList()));
        else if (oneIn(20))
            window.resize(1 + below(1100), 1 + below(700));
        else if (oneIn(40))
            window.setWindowState(anyOf(std::array{Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized}));
        else
            useControlOf(*window.widget());
    }

    void useDialog(QWidget& window)
    {
        // A set keeps each title once, which gives the number of different dialogs that run()
        // prints.
        m_dialogs.insert(window.windowTitle());
        // A box with just an OK button is a notice, and its text shows whether the program has
        // failed. The expectation records the failure without leaving the function, so the box is
        // still accepted, and run() then sees HasFailure() and starts to wind down.
        if (auto* box = qobject_cast<QMessageBox*>(&window); box && box->standardButtons() == QMessageBox::Ok) {
            EXPECT_FALSE(box->text().contains("Program Failure")) << box->text().toStdString();
            box->accept();
        } else if (box) {
            // Any other message box asks something, so each of its answers may be given.
            anyOf(box->buttons())->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(&window); files && !oneIn(4)) {
            // One file dialog in four skips this branch and is closed further down, as if the user
            // had cancelled.
            files->findChild<QLineEdit*>()->setText(platform::pathToScreen(folder / anyOf(FileNames)));
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // file dialog's own version still runs.
            static_cast<QDialog*>(files)->accept();
        } else if (auto* dialog = dynamic_cast<Dialog*>(&window); !dialog) {
            window.close();  // The toolkit's dialogs are not ours to test, and would print.
        } else if (QPushButton* accept = dialog->BtOk ? dialog->BtOk : dialog->BtClose; accept && oneIn(6)) {
            accept->click();
        } else {
            useControlOf(window);
        }
    }

    void useControlOf(QWidget& form)
    {
        QList<QWidget*> controls = form.findChildren<QWidget*>();
        // Hidden controls are out of a user's reach, and children that are windows of their own do
        // not belong to this form.
        controls.removeIf(
            [&](QWidget* control) { return !control->isVisible() || control->window() != form.window(); });
        // The form itself can be picked too, which also keeps the list from being empty for
        // anyOf().
        controls.append(&form);
        QWidget& control = *anyOf(controls);
        if (oneIn(2))
            drag(control);
        else
            type(control);
    }

    void drag(QWidget& control)
    {
        // The added 1 keeps below() from dividing by zero on a control without width or height. It
        // also allows a point just past the edge: a width of 100 gives 0 to 100.
        const auto anywhere = [&] { return QPoint(below(control.width() + 1), below(control.height() + 1)); };
        const QPoint from = anywhere();
        // Half of the time the mouse stays where it was pressed, which makes a plain click.
        const QPoint to = oneIn(2) ? from : anywhere();
        const Qt::MouseButton button = oneIn(8) ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifier modifier = anyOf(Modifiers);
        // Handling one event can delete the control. The guarded pointer then turns null and the
        // remaining events are skipped, as they are when the control has become hidden.
        const QPointer<QWidget> alive = &control;
        const auto send = [&](QEvent::Type type, QPoint place, Qt::MouseButton changed, Qt::MouseButtons held) {
            if (!alive || !alive->isVisible())
                return;
            // The global position is worked out for each event, since the control may have moved
            // after the one before.
            QMouseEvent event(type, place, alive->mapToGlobal(place), changed, held, modifier);
            QApplication::sendEvent(alive, &event);
        };
        // As Qt expects, a press names its button as both changed and held, a move has no changed
        // button, and a release no longer counts its button as held.
        send(oneIn(10) ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, from, button, button);
        send(QEvent::MouseMove, to, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, to, button, {});
    }

    void type(QWidget& control)
    {
        if (control.focusPolicy() != Qt::NoFocus)
            control.setFocus();
        const QChar character = anyOf(Characters);
        // Qt's codes for letters are those of the capitals, so the key is made from the upper case
        // while the text keeps the character: "m" is sent as Key_M with the text "m".
        if (oneIn(2))
            press(control, static_cast<Qt::Key>(character.toUpper().unicode()), anyOf(Modifiers), character);
        else
            press(control, anyOf(EditingKeys), anyOf(Modifiers));
    }

    static void press(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        // The press may delete the control, for example by closing its dialog; the release is then
        // left out.
        const QPointer<QWidget> alive = &control;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            if (alive)
                QApplication::sendEvent(alive, &event);
        }
    }

    int m_moves = 0;
    // Has the type that the window list's size() returns, because std::max needs both arguments to
    // be of one type.
    qsizetype m_mostWindows = 0;
    std::set<QString> m_dialogs;
    // The seed is 1 unless the environment sets another, so runs repeat by default.
    std::mt19937 m_random{static_cast<unsigned>(Setting("RANDOM_USE_SEED", 1))};
};

TEST_F(RandomUse, HarmsNothing)
{
    constexpr std::pair<const char*, double> Instruments[] = {{"557C", 7.04}, {"540-329", 7.04}, {"313", 2},
                                                              {"551", 6},     {"554B", 6},       {"540-347", 7.04},
                                                              {"311", 1.05},  {"742C", 7.04}};
    // The seed also picks the instrument, so consecutive seeds go through all eight: 1 gives the
    // 540-329, 8 the 557C, and 10 the 313 with firmware 2.
    const auto [model, firmware] = Instruments[Setting("RANDOM_USE_SEED", 1) % std::size(Instruments)];
    connectTo(model, firmware);
    shortenTimeouts();
    // Files that the program writes under a relative name land in the scratch folder, the same one
    // from which useDialog() builds its paths.
    std::filesystem::current_path(folder.path());
    dismissUser();
    run();
}

}  // namespace
