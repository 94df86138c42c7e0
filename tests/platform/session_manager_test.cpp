#include "platform/session_manager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Window final : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->ignore();
    }
};

// The toolkit answers the end of a session by closing every window as the close box does, which would ask the user a
// second time, and a window that stays would keep the program alive.
TEST(SessionManager, TheEndOfTheSessionReachesTheProgramAndNoWindow)
{
    Window window;
    window.show();
    int endings = 0;
    QEvent end(QEvent::Quit);
    {
        const auto following = platform::followSessionManager([](bool) { return true; }, [&] { ++endings; });
        QCoreApplication::sendEvent(QCoreApplication::instance(), &end);
        EXPECT_EQ(endings, 1);
        EXPECT_EQ(window.closeRequests, 0);
    }
    // Undone: the toolkit has its own end back, which the window refuses.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &end);
    EXPECT_EQ(endings, 1);
}

}  // namespace
