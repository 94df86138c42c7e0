/*
 * Puts session-end requests through platform::answerSessionRequest with PrjSessionMayEnd, then
 * compares the answer, the questions, the settings file and the modified flag with a table row. A
 * second table checks PrjKeepsRecording after different things have happened to a recorder window.
 * The rows of a table share one fixture, so global state such as StartMode, the open windows and
 * the files in the folder has to be put back before the next row. Answers and dialog handlers are
 * queued ahead of the call that uses them, because the questions come up inside that call.
 */
#include "app/files/file_helpers.h"
#include "app/screens/meter/readings.h"
#include "app/screens/meter/sampling.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/shell/settings_file.h"
#include "app/shell/startup.h"
#include "app/windows/closing.h"
#include "app/windows/window_table.h"
#include "platform/session_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"
#include "texts/frame.h"
#include "texts/windows.h"

#include <QFileDialog>
#include <QLineEdit>

#include <optional>

namespace {

using testing::ElementsAreArray;

/// Notes what the program told the manager.
class ManagerRequest final : public platform::SessionRequest {
public:
    explicit ManagerRequest(bool grants) : m_grants(grants) {}

    bool allowsInteraction() override { return m_grants; }
    void release() override { released = true; }
    void cancel() override { cancelled = true; }

    // Both flags start false and are never cleared, so each row needs a request of its own. Both
    // still false afterwards is a valid result, as in "no turn to ask".
    bool cancelled = false;
    bool released = false;

private:
    const bool m_grants;
};

// Command holds a CommandScope open, while DdeCommand just raises DdeCommandActive. Either one
// cancels the logout without a question, but the settings are still written in the DDE row.
enum class Busy { No, Command, DdeCommand };

struct SessionCase {
    const char* name;
    RunMode mode;
    bool grants;
    Busy busy;
    std::vector<Answer> answers;
    std::vector<TextId> questions;
    bool cancelled;
    bool released;  ///< the turn to ask, which the program has where the manager grants it
    bool settingsWritten;
    bool stillModified;  ///< the session may go on after the question, and then a close asks again
};

class Session : public AppTest {};

TEST_F(Session, TheLogoutTakesTheCloseRequestAndStopsWhereItIsRefused)
{
    constexpr auto Normal = RunMode::Normal;
    constexpr auto Server = RunMode::Server;
    constexpr TextId Save = Text::AskSaveWindow;
    constexpr TextId Close = Text::AskCloseServer;
    // clang-format off
    // name, mode, turn granted, busy, answers, questions, cancelled, released, settings written, still modified
    const SessionCase cases[] = {
        {"Yes saves",           Normal, true,  Busy::No,         {Answer::Yes},    {Save},  false, true,  true,  false},
        {"No keeps it unsaved", Normal, true,  Busy::No,         {Answer::No},     {Save},  false, true,  true,  true},
        {"Cancel stays",        Normal, true,  Busy::No,         {Answer::Cancel}, {Save},  true,  true,  true,  true},
        {"no turn to ask",      Normal, false, Busy::No,         {},               {},      false, false, true,  true},
        {"command running",     Normal, true,  Busy::Command,    {},               {},      true,  true,  false, true},
        {"command, no turn",    Normal, false, Busy::Command,    {},               {},      true,  false, false, true},
        {"server, Yes",         Server, true,  Busy::No,         {Answer::Yes},    {Close}, false, true,  true,  true},
        {"server, No",          Server, true,  Busy::No,         {Answer::No},     {Close}, true,  true,  true,  true},
        {"server, no turn",     Server, false, Busy::No,         {},               {},      false, false, true,  true},
        {"server, DDE command", Server, true,  Busy::DdeCommand, {},               {},      true,  true,  true,  true},
    };
    // clang-format on
    FileSetLastPath(folder / "last.kwf");
    for (const SessionCase& row : cases) {
        SCOPED_TRACE(row.name);
        const int window = SampleWaveform();
        // The modified flag is what makes the normal mode ask; in server mode the question is
        // about closing the server instead.
        WinSetModified(true, window);
        // A settings file left by the previous row would pass for one written by this request.
        std::filesystem::remove(IniFileName());
        StartMode = row.mode;
        if (row.mode == RunMode::Server)
            MfMain->showMinimized();
        DdeCommandActive = row.busy == Busy::DdeCommand;
        // An optional lets the scope outlive the if below and end at the reset, before the user's
        // close is tried.
        std::optional<CommandScope> command;
        if (row.busy == Busy::Command)
            command.emplace();
        for (const Answer answer : row.answers)
            answerNext(answer);
        // Yes in server mode answers the closing question and saves nothing, so the mode has to be
        // part of the condition.
        const bool saves = row.mode == RunMode::Normal && row.answers == std::vector{Answer::Yes};
        if (saves) {
            onNextDialog<QFileDialog>([](QFileDialog& dialog) {
                // The line edit is found by the object name it has in Qt's own file dialog; a
                // native dialog would have no such child and the lookup would give null.
                dialog.findChild<QLineEdit*>("fileNameEdit")->setText("kept.kwf");
                // QFileDialog::accept is protected, but the public QDialog::accept can be called
                // and, being virtual, still runs the file dialog's version.
                static_cast<QDialog&>(dialog).accept();
            });
        }

        ManagerRequest request(row.grants);
        platform::answerSessionRequest(request, PrjSessionMayEnd);

        EXPECT_EQ(request.cancelled, row.cancelled);
        EXPECT_EQ(request.released, row.released);
        // Taking the messages also empties the list, so the check after the close below sees just
        // the question of that close.
        EXPECT_THAT(takeMessages(), ElementsAreArray(row.questions));
        EXPECT_EQ(std::filesystem::exists(IniFileName()), row.settingsWritten);
        EXPECT_EQ(WinIsModified(window), row.stillModified);
        EXPECT_EQ(std::filesystem::exists(folder / "kept.kwf"), saves);

        // The session goes on, as after a checkpoint, and the user closes the program.
        command.reset();
        DdeCommandActive = false;
        StartMode = RunMode::Normal;
        if (row.stillModified)
            answerNext(Answer::Cancel);
        // A window that is still modified asks again, and the queued Cancel makes the result
        // false. After "Yes saves" there is nothing to ask and the close is allowed.
        EXPECT_EQ(PrjQueryClose(CloseRequest::ByUser), !row.stillModified);
        EXPECT_EQ(takeMessages(), row.stillModified ? std::vector{Save} : std::vector<TextId>{});

        MfMain->showNormal();
        WinClose(window);
        // The next row expects no kept.kwf unless it saves one itself, so the file must not stay
        // behind.
        std::filesystem::remove(folder / "kept.kwf");
    }
}

/// What befell the recorder window before the end without questions.
enum class Since { Nothing, Exported, LetGoAtLogout, LetGoThenCommand, CheckpointThenRecording, NotAsked };

struct RecordingCase {
    const char* name;
    bool recorder;  ///< or a waveform that was read
    Since since;
    // The expected result of PrjKeepsRecording, read after the events of the row and while the
    // window is still open.
    bool kept;
};

/// A recorder window as a recording or the recovery of one leaves it: drawn new, and so not saved.
int SampleRecording()
{
    MeterReading& reading = MeterReadings[0];
    // Assigning a whole new record also resets the fields not named here, so nothing from an
    // earlier row stays in the shared MeterReadings entry.
    reading = {.Name = "R0", .RawValue = "0.00", .Unit = "V", .Label = "R0", .Decimals = -2};
    MeterReading* const list[] = {&reading};
    return MtMakeWindow(list, false, 0);
}

TEST_F(Session, AnEndWithoutQuestionsKeepsTheRecordingThatNoFileHoldsAndNobodyLetGo)
{
    // clang-format off
    const RecordingCase cases[] = {
        {"as recorded",                      true,  Since::Nothing,                 true},
        {"exported as a table",              true,  Since::Exported,                false},
        {"No at the logout",                 true,  Since::LetGoAtLogout,           false},
        {"No, then a command",               true,  Since::LetGoThenCommand,        true},
        {"checkpoint, then a recording",     true,  Since::CheckpointThenRecording, true},
        {"the manager let nobody be asked",  true,  Since::NotAsked,                true},
        {"no recorder window",               false, Since::Nothing,                 false},
    };
    // clang-format on
    for (const RecordingCase& row : cases) {
        SCOPED_TRACE(row.name);
        const int window = row.recorder ? SampleRecording() : SampleWaveform();
        ASSERT_NE(window, 0);
        // The waveform is unsaved too, yet the row expects false: being modified is not enough, it
        // takes a recorder window.
        if (!row.recorder)
            WinSetModified(true, window);
        ManagerRequest request(row.since != Since::NotAsked);
        switch (row.since) {
        case Since::Nothing:
            break;
        case Since::Exported:
            // Clearing the modified flag has the effect of an export here; no table is written.
            WinSetModified(false, window);
            break;
        case Since::LetGoAtLogout:
            answerNext(Answer::No);
            platform::answerSessionRequest(request, PrjSessionMayEnd);
            break;
        case Since::LetGoThenCommand: {
            answerNext(Answer::No);
            platform::answerSessionRequest(request, PrjSessionMayEnd);
            // An empty scope is enough: a command begun after the No makes the recording count as
            // unsaved again. It ends with this block, before PrjKeepsRecording is asked.
            const CommandScope command;
            break;
        }
        case Since::NotAsked:
            platform::answerSessionRequest(request, PrjSessionMayEnd);
            break;
        case Since::CheckpointThenRecording: {
            // With nothing modified the request raises no question, so no answer is queued. The
            // change made afterwards, inside a command, must then be kept although a session
            // request has already been answered.
            WinSetModified(false, window);
            platform::answerSessionRequest(request, PrjSessionMayEnd);
            const CommandScope recording;
            WinSetModified(true, window);
            break;
        }
        }
        takeMessages();
        EXPECT_EQ(PrjKeepsRecording(), row.kept);
        // A recorder window left open would spoil the last row, which expects that there is none.
        WinClose(window);
    }
}

}  // namespace
