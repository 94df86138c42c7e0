// kw47sim: serves a simulated instrument until it is ended by a signal, or until the process that it watches has ended.
#include "tools/simulator/simulator.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace {

template <typename Number>
Number parse(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string(text) + " is not a number");
    return number;
}

struct Settings {
    simulator::Options options;
    bool needsHold = false;  ///< As when switched on: running, and a transfer must put it on hold first.
    bool help = false;       ///< Only the usage is wanted.
    /// Once this process has ended and no program has the port open, the instrument ends as on a signal. The program
    /// that the watched one started may still be switching the instrument back, so its port is waited for.
    std::optional<pid_t> watch;
    std::filesystem::path scratch;  ///< Removed, with all that it holds, when the instrument ends.
};

Settings parseOptions(std::span<char*> arguments)
{
    Settings settings;
    simulator::Options& options = settings.options;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string name = *argument;
        const auto value = [&] {
            if (++argument == arguments.end())
                throw std::invalid_argument(name + " needs a value");
            return *argument;
        };
        if (name == "--help")
            return {.help = true};
        if (name == "--link")
            options.link = value();
        else if (name == "--model")
            options.model = value();
        else if (name == "--firmware")
            options.firmware = parse<double>(value());
        else if (name == "--baud")
            options.baud = parse<int>(value());
        else if (name == "--log")
            options.log = value();
        else if (name == "--fast")
            options.fast = true;
        else if (name == "--strict")
            options.strict = true;
        else if (name == "--needs-hold")
            settings.needsHold = true;
        else if (name == "--watch")
            settings.watch = parse<pid_t>(value());
        else if (name == "--scratch")
            settings.scratch = value();
        else
            throw std::invalid_argument("There is no option " + name);
    }
    if (options.link.empty())
        throw std::invalid_argument("--link is missing");
    return settings;
}

void printUsage(std::ostream& out)
{
    out << "Usage: kw47sim --link PATH [--model 557C] [--firmware 7.04] [--baud 1200] [--fast] [--strict] "
           "[--needs-hold] [--log FILE] [--watch PID] [--scratch FOLDER]\n"
           "Models:";
    for (const simulator::Model& model : simulator::models())
        out << ' ' << model.name;
    out << '\n';
}

/// A process that the instrument watches. A descriptor, not the number, so that another process that is given the
/// number later is not mistaken for it.
class Watched {
public:
    // glibc 2.36 declares pidfd_open without C linkage.
    explicit Watched(pid_t process) : m_descriptor(static_cast<int>(syscall(SYS_pidfd_open, process, 0)))
    {
        // Gone already, before it could be looked at: it has ended.
        if (m_descriptor < 0 && errno != ESRCH)
            throw std::system_error(errno, std::generic_category(), "Watching the process");
    }
    ~Watched()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

    bool ended() const
    {
        pollfd state = {m_descriptor, POLLIN, 0};
        return m_descriptor < 0 || poll(&state, 1, 0) > 0;
    }

private:
    int m_descriptor;
};

/// Until a signal of `endings` comes, or until the watched process has ended and no program is left to use the port.
void serveUntilTheEnd(const Settings& settings, const sigset_t& endings)
{
    const std::optional<Watched> watched =
        settings.watch ? std::optional<Watched>(std::in_place, *settings.watch) : std::nullopt;
    simulator::Simulator instrument(settings.options);
    instrument.change([&](simulator::State& state) { state.needsHold = settings.needsHold; });
    if (!watched) {
        int received = 0;
        sigwait(&endings, &received);
        return;
    }
    // Once the watched process has gone, the program that it started may still be starting, and a program opens the
    // port once to see that it is there before it connects through it. So the end waits until the port has been free
    // for a while after the program had it, or, where none ever opens it, until no program is still to come.
    using std::chrono::steady_clock;
    constexpr auto Quiet = std::chrono::seconds(2);
    constexpr auto NoProgram = std::chrono::seconds(60);
    const timespec tick = {.tv_sec = 0, .tv_nsec = 100'000'000};
    int opens = 0;
    steady_clock::time_point freeSince = steady_clock::now();
    steady_clock::time_point goneSince = steady_clock::time_point::max();
    while (sigtimedwait(&endings, nullptr, &tick) < 0) {
        const steady_clock::time_point now = steady_clock::now();
        // Open now, or opened and closed again since the last look.
        if (instrument.portOpen() || instrument.timesOpened() != opens) {
            opens = instrument.timesOpened();
            freeSince = now;
            continue;
        }
        if (!watched->ended())
            continue;
        goneSince = std::min(goneSince, now);
        if (opens > 0 ? now - freeSince >= Quiet : now - goneSince >= NoProgram)
            return;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Blocked before the serving thread starts, so that they end the wait below and the link is removed.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int ending : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endings, ending);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    try {
        const Settings settings = parseOptions(std::span(argv, argv + argc).subspan(1));
        if (settings.help) {
            printUsage(std::cout);
            return 0;
        }
        serveUntilTheEnd(settings, endings);
        if (!settings.scratch.empty())
            std::filesystem::remove_all(settings.scratch);
        return 0;
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << '\n';
        printUsage(std::cerr);
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
