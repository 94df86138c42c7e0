/*
 * Starts the real program in a scratch folder and puts an event filter in the user's place. When a
 * menu or modal dialog is shown, the filter queues a call to serve, which sorts it into a failure
 * box, a message or an announced window. Tests fill the queues of answers and uses before they
 * trigger the program, and collect the noted messages and failures afterwards. TearDown then fails
 * the test for any failure box not taken and any announcement left over.
 */
#include "tests/support/app_test.h"

#include "app/link/dialogs/connect_box.h"
#include "app/services/message_form.h"
#include "app/services/project.h"
#include "app/shell/main_frame.h"
#include "app/shell/startup.h"
#include "platform/clock.h"
#include "platform/shared_library.h"

#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <deque>
#include <utility>

void PrintTo(TextId id, std::ostream* out)
{
    *out << "text " << TextNumber(id);
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

/// Sees every window that waits for the user appear, and deals with it from the event loop.
class AppTest::User : public QObject {
public:
    // Installed on the application, the filter sees the events of every object in its thread. The
    // application object must therefore exist before the fixture is built.
    User() { qApp->installEventFilter(this); }

    std::deque<Answer> answers;
    std::deque<std::function<void(QWidget&)>> uses;
    std::vector<TextId> messages;
    QString lastText;
    std::vector<QString> failures;
    bool messagesAsDialogs = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous show events come from the window system, as when a minimized window is
        // restored, and are no new window.
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        const auto* dialog = qobject_cast<QDialog*>(watched);
        // Serving waits for the event loop because the window is still being shown here. With
        // `watched` as its context, the timer's call is dropped if the window is destroyed first.
        const bool waits = (dialog && dialog->isModal()) || qobject_cast<QMenu*>(watched);
        // The box of the search for an instrument closes by itself.
        if (waits && !dynamic_cast<FmConnect*>(watched))
            QTimer::singleShot(0, watched, [this, watched] { serve(static_cast<QWidget&>(*watched)); });
        return false;
    }

private:
    void serve(QWidget& window)
    {
        // What a dialog does first thing on the screen comes before the user's first move.
        const QPointer<QWidget> alive = &window;
        // These events may close or even destroy the window, hence the guarded pointer.
        QCoreApplication::processEvents();
        if (!alive || !window.isVisible())
            return;
        // A plain box whose one button is OK counts as a failure: its text is noted and fails the
        // test in TearDown unless takeFailures collects it.
        if (auto* box = qobject_cast<QMessageBox*>(&window); box && box->standardButtons() == QMessageBox::Ok) {
            failures.push_back(box->text());
            box->accept();
        } else if (auto* message = dynamic_cast<FmMsg*>(&window); message && !messagesAsDialogs) {
            answer(*message);
        } else {
            use(window);
        }
    }

    void answer(FmMsg& message)
    {
        messages.push_back(message.id());
        lastText = message.LbMsg->text();
        // A message with an OK button is a notice and uses up no announced answer.
        if (message.BtOk)
            return message.BtOk->click();

        // An unannounced question fails the test but is still answered with No, because an open
        // dialog would block the program's call and hang the run.
        Answer given = Answer::No;
        if (answers.empty()) {
            ADD_FAILURE() << "Unannounced question " << TextNumber(message.id()) << ": " << lastText.toStdString();
        } else {
            given = answers.front();
            answers.pop_front();
        }
        QPushButton* button = given == Answer::Yes  ? message.BtYes
                              : given == Answer::No ? message.BtNo
                                                    : message.BtCancel;
        EXPECT_NE(button, nullptr) << "The question has no Cancel button";
        (button ? button : message.BtNo)->click();
    }

    void use(QWidget& window)
    {
        const QPointer<QWidget> alive = &window;
        if (uses.empty()) {
            ADD_FAILURE() << "Unannounced window: " << window.windowTitle().toStdString();
        } else {
            // Taken off the queue before it runs: `next` may open another window, which is served
            // inside this call and must find its own entry at the front.
            const auto next = std::move(uses.front());
            uses.pop_front();
            next(window);
        }
        if (!alive || !window.isVisible())
            return;
        // Whatever is still open is cancelled: by its Cancel button if that is enabled, otherwise
        // by closing the dialog with the cancelled result. Menus and the toolkit's dialogs are
        // simply closed.
        auto* dialog = dynamic_cast<Dialog*>(&window);
        if (dialog && dialog->BtCancel && dialog->BtCancel->isEnabled())
            dialog->BtCancel->click();
        else if (dialog)
            DlgClose(*dialog, DialogResult::Cancelled);
        else
            window.close();
    }
};

AppTest::AppTest() : m_user(std::make_unique<User>())
{
    // Links the built libraries and help files instead of copying them, so files that a test adds
    // stay in its own folder.
    for (const auto& file : std::filesystem::directory_iterator(BuildFolder() / "enu")) {
        if (file.path().extension() == ".so" || file.path().extension() == ".hlp")
            std::filesystem::create_symlink(file.path(), folder / file.path().filename());
    }
    platform::setProgramFolder(folder.path());
    // No test may meet, or disturb, a copy of the program that the developer is running.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

AppTest::~AppTest() = default;

void AppTest::SetUp()
{
    ASSERT_EQ(MfMain, nullptr) << "The program starts once in a process: run the tests with CTest, or one at a time.";
    // A server starts without the splash picture and the connection dialog.
    ASSERT_TRUE(PrjStartup("-s", "enu"));
    // The server mode served only to start quietly; the tests need the behaviour of a normal run.
    StartMode = RunMode::Normal;
    MfMain->showNormal();
    MfMain->setGeometry(0, 0, 1200, 800);
    MfMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MfMain));
}

// Leftover announcements fail the test as well, so a dialog that no longer appears is noticed.
void AppTest::TearDown()
{
    EXPECT_THAT(m_user->failures, testing::IsEmpty());
    EXPECT_EQ(m_user->answers.size(), 0U) << "An announced question was not asked";
    EXPECT_EQ(m_user->uses.size(), 0U) << "An announced dialog did not come";
}

void AppTest::answerNext(Answer answer)
{
    m_user->answers.push_back(answer);
}

void AppTest::treatMessagesAsDialogs()
{
    m_user->messagesAsDialogs = true;
}

// Entries still queued are not discarded, so TearDown reports them.
void AppTest::dismissUser()
{
    qApp->removeEventFilter(m_user.get());
}

void AppTest::acceptNextDialog()
{
    // Dialogs of the program are accepted through OK, or Close where there is no OK, so their own
    // click handling runs; those of the toolkit are accepted directly.
    onNextDialog<QDialog>([](QDialog& window) {
        if (auto* dialog = dynamic_cast<Dialog*>(&window))
            (dialog->BtOk ? dialog->BtOk : dialog->BtClose)->click();
        else
            window.accept();
    });
}

std::vector<TextId> AppTest::takeMessages()
{
    return std::exchange(m_user->messages, {});
}

QString AppTest::lastMessageText() const
{
    return m_user->lastText;
}

std::vector<QString> AppTest::takeFailures()
{
    return std::exchange(m_user->failures, {});
}

bool AppTest::waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10'000);
}

void AppTest::expectWindow(std::function<void(QWidget&)> use)
{
    m_user->uses.push_back(std::move(use));
}
