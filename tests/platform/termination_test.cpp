#include "platform/termination.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace {

using namespace std::chrono_literals;

/// A process of its own that catches the requests and, once one has come, waits for events without ever ending.
class Catcher {
public:
    Catcher()
    {
        if (pipe(m_told) != 0)
            throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0)
            run();
        if (m_pid < 0 || hear() != 'c')
            throw std::runtime_error("the other process does not catch");
    }
    ~Catcher()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_told[0]);
        close(m_told[1]);
    }
    Catcher(const Catcher&) = delete;
    Catcher& operator=(const Catcher&) = delete;

    void send(int signal) const { ::kill(m_pid, signal); }

    /// What the process has said: 'c' when it catches, 'h' when its handler runs.
    char hear() const
    {
        char said = 0;
        return read(m_told[0], &said, 1) == 1 ? said : 0;
    }

    /// The status with which it ended; -1 when a signal ended it.
    int waitForEnd()
    {
        int status = 0;
        waitpid(std::exchange(m_pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    [[noreturn]] void run() const
    {
        platform::catchTermination([this] { tell('h'); });
        tell('c');
        for (;;)
            platform::waitForEvent(1s);
    }

    void tell(char what) const
    {
        if (write(m_told[1], &what, 1) != 1)
            _exit(99);
    }

    int m_told[2] = {-1, -1};
    pid_t m_pid = 0;
};

TEST(Termination, TheHandlerRunsFromTheEventLoopAndASecondRequestEndsAtOnce)
{
    for (const int second : {SIGTERM, SIGINT, SIGHUP}) {
        Catcher process;
        process.send(SIGTERM);
        ASSERT_EQ(process.hear(), 'h');
        QElapsedTimer clock;
        clock.start();
        process.send(second);
        EXPECT_EQ(process.waitForEnd(), 128 + second) << "as a shell reports an end by that signal";
        EXPECT_LT(clock.elapsed(), 1000);
    }
}

TEST(Termination, AHandlerThatDoesNotEndTheProcessIsCutShortAfterTheGrace)
{
    Catcher process;
    QElapsedTimer clock;
    clock.start();
    process.send(SIGHUP);
    ASSERT_EQ(process.hear(), 'h');
    EXPECT_EQ(process.waitForEnd(), 128 + SIGHUP);
    // The grace runs from the signal's arrival, which comes a little after the clock started.
    EXPECT_GE(clock.elapsed(), platform::TerminationGrace.count() - 10);
}

}  // namespace
