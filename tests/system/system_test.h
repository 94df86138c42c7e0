// The real program, copied to a folder of its own, on a desktop of its own, with a simulated instrument on COM99.
#pragma once

#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "tests/desktop.h"
#include "tools/simulator/simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iomanip>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << std::quoted(text.toStdString());
}

class SystemTest : public testing::Test {
protected:
    explicit SystemTest(const std::string& edition = "enu", const simulator::Options& options = {.fast = true})
        : instrument(strict(options)), program(desktop, edition)
    {
        desktop.environment.insert("KW47_COM99", platform::pathToScreen(instrument.port()));
        // Once a signal asks it to end, the program says on standard error which step of its end ran when, which a
        // failure shows: without it, an end that went wrong tells nothing.
        desktop.environment.insert("KW47_TRACE_END", "1");
    }

    static simulator::Options strict(simulator::Options options)
    {
        options.strict = true;
        return options;
    }

    /// Settings with which the program connects by itself, and whatever else is given.
    void rememberConnection(const std::string& more = {}) const
    {
        WriteFile(program.settingsFile(), "[Instrument]\nConnected=1\nComPort=COM99\n" + more);
    }

    /// Starts the program and waits for the end of its start-up.
    void start(const QStringList& arguments = {})
    {
        process = program.start(arguments);
        program.waitUntilReady();
    }

    platform::IniFile settings() const { return platform::IniFile::load(program.settingsFile()); }

    /// The files that saves leave beside their target while they write.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(program.folder.path()))
            if (entry.path().filename().native().starts_with(".saving-"))
                names.push_back(entry.path().filename());
        return names;
    }

    void send(int signal) const { ASSERT_EQ(::kill(static_cast<pid_t>(process->processId()), signal), 0); }

    /// Starts the program, which offers to connect, and ends it from that offer: by a SIGTERM, or by closing the
    /// offer and then the frame. The exit status is left to the caller.
    void startAndEndAtTheOfferToConnect(bool bySignal)
    {
        constexpr auto Frame = "^Mervalind";
        process = program.start();
        desktop.waitForFocus(Frame);
        desktop.press({"alt+F4"});  // the greeting
        desktop.waitForFocus("Instrument Connect");
        if (bySignal) {
            send(SIGTERM);
        } else {
            desktop.press({"Escape"});
            desktop.waitForFocus(Frame + QString("$"));
            desktop.press({"alt+F4"});
        }
    }

    void TearDown() override
    {
        if (HasFailure() && process)
            std::cerr << "The program wrote:\n" << process->readAllStandardError().toStdString();
    }

    simulator::Simulator instrument;
    Desktop desktop;
    Installation program;
    std::unique_ptr<ChildProcess> process;
};
