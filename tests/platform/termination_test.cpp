#include "platform/termination.h"

#include "platform/clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// Where a request comes from besides a signal: the program itself, as at the end of the desktop's session.
struct FromInside {
    bool first = false;  ///< the process asks once it catches
    bool again = false;  ///< its handler asks once more
};

/// A process of its own that catches the requests and, once one has come, waits for events without ever ending.
class Catcher {
public:
    explicit Catcher(FromInside inside = {}) : m_inside(inside)
    {
        if (pipe(m_told) != 0)
            throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0)
            run();
        // Only the other process writes, so that a read ends when it does.
        close(std::exchange(m_told[1], -1));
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
        platform::catchTermination([this] {
            tell('h');
            if (m_inside.again)
                platform::requestTermination();
        });
        tell('c');
        if (m_inside.first)
            platform::requestTermination();
        for (;;)
            platform::waitForEvent(1s);
    }

    void tell(char what) const
    {
        if (write(m_told[1], &what, 1) != 1)
            _exit(99);
    }

    FromInside m_inside;
    int m_told[2] = {-1, -1};
    pid_t m_pid = 0;
};

/// A signal, sent that long after the one before it, or after the process began to catch.
struct Sent {
    int signal;
    std::chrono::milliseconds after = 0ms;
};

TEST(Termination, TheHandlerRunsFromTheEventLoopAndASecondRequestEndsAtOnce)
{
    for (const int second : {SIGTERM, SIGINT, SIGHUP}) {
        Catcher process;
        process.send(SIGTERM);
        ASSERT_EQ(process.hear(), 'h');
        // As a person sends it: well after the span of one request.
        std::this_thread::sleep_for(platform::SameRequestSpan + 100ms);
        QElapsedTimer clock;
        clock.start();
        process.send(second);
        EXPECT_EQ(process.waitForEnd(), 128 + second) << "as a shell reports an end by that signal";
        EXPECT_LT(clock.elapsed(), 1000);
    }
}

TEST(Termination, AHandlerThatDoesNotEndTheProcessIsCutShortAfterTheGrace)
{
    struct Case {
        const char* name;
        FromInside inside;
        std::vector<Sent> signals;
        std::vector<int> statuses;  ///< any of them: signals that are pending together come lowest number first
    };
    // Only a real second signal ends at once. The program's own request adds nothing to an end, and after it no
    // signal does; nor does a signal that comes with the first, as when a terminal closes.
    const Case cases[] = {
        {"a signal", {}, {{SIGHUP}}, {128 + SIGHUP}},
        {"a signal, then the program's request", {.again = true}, {{SIGHUP}}, {128 + SIGHUP}},
        {"the program's request", {.first = true}, {}, {128 + SIGTERM}},
        {"the program's request twice", {.first = true, .again = true}, {}, {128 + SIGTERM}},
        {"SIGTERM and SIGHUP at once", {}, {{SIGTERM}, {SIGHUP}}, {128 + SIGTERM, 128 + SIGHUP}},
        {"SIGHUP twice", {}, {{SIGHUP}, {SIGHUP}}, {128 + SIGHUP}},
        {"SIGINT, then SIGHUP 0.3 s later", {}, {{SIGINT}, {SIGHUP, 300ms}}, {128 + SIGINT}},
        {"the program's request, then SIGTERM", {.first = true}, {{SIGTERM, 30ms}}, {128 + SIGTERM}},
        {"the program's request, then SIGINT 0.8 s later", {.first = true}, {{SIGINT, 800ms}}, {128 + SIGTERM}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QElapsedTimer clock;
        clock.start();
        Catcher process(row.inside);
        for (const Sent& sent : row.signals) {
            std::this_thread::sleep_for(sent.after);
            process.send(sent.signal);
        }
        EXPECT_EQ(process.hear(), 'h');
        EXPECT_THAT(process.waitForEnd(), testing::AnyOfArray(row.statuses));
        // The grace runs from the request's arrival, which comes a little after the clock started.
        EXPECT_GE(clock.elapsed(), platform::TerminationGrace.count() - 10);
    }
}

}  // namespace
