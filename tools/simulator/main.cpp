// kw47sim: serves a simulated instrument until it is ended by a signal.
#include "tools/simulator/simulator.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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
           "[--needs-hold] [--log FILE]\n"
           "Models:";
    for (const simulator::Model& model : simulator::models())
        out << ' ' << model.name;
    out << '\n';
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
        simulator::Simulator instrument(settings.options);
        instrument.change([&](simulator::State& state) { state.needsHold = settings.needsHold; });
        int received = 0;
        sigwait(&endings, &received);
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
