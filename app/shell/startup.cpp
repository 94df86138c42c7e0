#include "app/shell/startup.h"

#include "app/files/file_helpers.h"
#include "app/files/open.h"
#include "app/files/save.h"
#include "app/link/connection.h"
#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/link/result_code.h"
#include "app/link/serial_link.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/unit_axes.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/setup/setup_reading.h"
#include "app/services/dialog.h"
#include "app/services/dialog_stack.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/shell/dde.h"
#include "app/shell/keyboard_hook.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_commands.h"
#include "app/shell/menu_rules.h"
#include "app/shell/menus.h"
#include "app/shell/settings_file.h"
#include "app/shell/splash.h"
#include "app/shell/toolbar.h"
#include "app/shell/tooltips.h"
#include "app/transfers/replay.h"
#include "app/transfers/series_command.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/closing.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/safe_file.h"
#include "platform/session_manager.h"
#include "platform/shared_library.h"
#include "platform/termination.h"
#include "texts/frame.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

/// A new model: the kinds, the replay and the series command forget what the user chose for the one before.
void ResetSelections()
{
    ScSelInit();
    WvSourcesInit();
    SuSelInit();
    if (ModelCaps.ReplayAvailable)
        SeqDefaultParams();
    MultTrResetKind();
}

/// The calls that lower folders make upwards, each for one thing that they announce.
void RegisterHooks()
{
    MnUpdateAllHook = MnUpdateRules;
    MnStopStateHook = MnStopButton;
    InsModelSetHook = ResetSelections;
    MtRegisterRecorder();
    DlgStackHook = MultTrUpdMenu;
    DlgOpeningHook = TipHide;
    PrjCaptionHook = FrmUpdateCaption;
    DocPopupHook = MnPopupDocument;
    DocKeyUpHook = MnKeyUp;
    WinSaveAsHook = FileSaveAsDlg;
}

constexpr platform::Milliseconds FirstHousekeeping{1000};

/// How far the start-up has come, for an end that the system asks for meanwhile.
enum class StartupStage {
    Reading,   ///< nothing worth keeping yet: the program ends at once
    Greeting,  ///< nothing has been tried yet: the settings file and the temporary recording stay as they were
    Running,   ///< an end in order, as a close
};
StartupStage Stage = StartupStage::Reading;

/// Of the time that the system grants for the end, what closing the port and ending the process take at most, with
/// room for a machine that is busy with the rest of the shut-down. The switch back and the settings' way to the disk
/// get all the rest, side by side.
constexpr platform::Milliseconds ClosingReserve{200};
/// How long an exchange with the instrument that runs may take to finish, before its time-out cuts it short. An
/// exchange cut short leaves the instrument talking until its reply is out, and the switch back to the rate found has
/// to wait for its silence; a waveform at a slow rate takes seconds.
constexpr platform::Milliseconds WorkGrace{300};
/// How often the end looks again whether the work under way has stopped.
constexpr platform::Milliseconds EndStepInterval{20};

RunMode PrjParseCmdLine(std::string_view commandLine)
{
    return StrTrim(commandLine) == "-s" ? RunMode::Server : RunMode::Normal;
}

bool CanRun()
{
    AppTitle = LangStr(Text::ProgramTitle);
    HlpInstall();
    if (platform::claimSingleInstance(AppDir() / platform::programFile().filename()))
        return true;
    MsgShowId1(Text::AlreadyRunning, AppTitle);
    return false;
}

void MnInit()
{
    LangForm(*MfMain, Text::ProgramTitle, Text::ProgramTitle);
    HlpSetContext(*MfMain, Text::ProgramTitle);
    MnSetCaptions();
    MnSetToolHelpIds();
}

void InitialiseModules()
{
    WinTableInit();
    WvNewProject();
    SpNewProject();
    MnInit();
    IniLoadAll();
    Stage = StartupStage::Greeting;
    ComStartup();
    InsResetState();
    MnApplyToolbar();
    MnApplyStatusBar();
    MnAutotileCheck();
    MnUpdateAll();
    MfMain->TmTips.startOnce(FirstHousekeeping);
}

/// False when nothing was opened. A path that leads to no readable file is passed over in silence.
bool PrjOpenCmdLineFile(std::string_view text)
{
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        text = text.substr(1, text.size() - 2);
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(text, error).lexically_normal();
    if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path))
        return false;

    FileSetLastPath(path);
    const CommandScope command;
    return FileOpenByExt(path, true) != LoadResult::Stopped;
}

/// The dialog in front ends as its Cancel button would end it, so that what it edits is not stored; one without Cancel
/// as cancelled. A toolkit dialog, such as the file dialog, is dismissed.
void CancelFrontDialog()
{
    auto* front = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (front && !dynamic_cast<Dialog*>(front)) {
        front->reject();
        return;
    }
    if (Dialog* top = DlgTop(); top && top->BtCancel && top->BtCancel->isEnabled())
        top->BtCancel->click();
    else if (top)
        DlgClose(*top, DialogResult::Cancelled);
}

/// The command in which the user let the unsaved windows go, at the session manager's question. A command since may
/// have made or changed a window, a recording for one, and so takes the permission back.
std::optional<int> WindowsLetGoIn;

/// Of the grace period, in milliseconds, with `reserve` kept back.
int TimeLeft(platform::Milliseconds reserve)
{
    const auto left = std::chrono::floor<platform::Milliseconds>(platform::terminationTimeLeft()) - reserve;
    return static_cast<int>(std::max(left, platform::Milliseconds{0}).count());
}

/// The real time by which the end must be done with everything but closing the port and ending the process.
std::chrono::steady_clock::time_point ClosingTime()
{
    return std::chrono::steady_clock::now() + platform::terminationTimeLeft() - ClosingReserve;
}

/// When the end began, for the time that the work under way has had.
platform::Clock::time_point EndBegan;

/// What ran has stopped, as far as the settings go: the program is idle, or no dialog is open and the exchange that
/// ran has had its time, so that what is left of it waits for the line alone. The settings do not depend on the line.
bool PrjWorkStopped()
{
    return PrjIsIdle() || (!DlgAnyOpen() && platform::Clock::now() - EndBegan >= WorkGrace);
}

/// One step of the end without questions: it stops what runs as the stop button does and closes what is open. Once that
/// has stopped it writes the settings, and once the program is idle and the line free it ends as a close does that
/// nobody answers.
void PrjEndStep()
{
    if (DlgAnyOpen() || QApplication::activeModalWidget())
        platform::traceEnd("a dialog is cancelled");
    CancelFrontDialog();
    if (MnStopState() == StopState::Stoppable) {
        platform::traceEnd("the stop is requested");
        MnRequestStop();
    }
    // Before the program has tried to connect it would store "not connected", and the recovery question that was
    // cancelled is no "No".
    static bool settingsWritten = false;
    if (Stage == StartupStage::Running && !settingsWritten && PrjWorkStopped()) {
        settingsWritten = true;
        std::optional<CommandScope> command;  // a command that still runs is one already
        if (PrjIsIdle())
            command.emplace();
        platform::traceEnd("the settings are written");
        {
            // A disk that stalls must not take the switch back's time: the flush and the rename go on beside it.
            const platform::CommitsBeside beside;
            IniSaveAll(platform::Milliseconds(TimeLeft(ClosingReserve)));
        }
        platform::traceEnd("the settings have been written, and go to the disk");
    }
    if (!PrjIsIdle() || ComIsAcquired() || ComState.ConnectRunning)
        return;

    if (Stage != StartupStage::Running || PrjKeepsRecording())
        DeleteTmpRecAtExit = false;
    const int left = TimeLeft(ClosingReserve);
    platform::traceEnd("idle; the instrument is let go within " + std::to_string(left) + " ms");
    ComFinishWithin(left);
    PrjExit();
}

/// Runs from the event loop at the first termination signal, wherever the program is waiting.
void PrjTerminate()
{
    if (Stage == StartupStage::Reading)
        platform::exitNow(EXIT_SUCCESS);
    platform::traceEnd("the request is seen");
    EndBegan = platform::Clock::now();
    ComFinishWithin(static_cast<int>(WorkGrace.count()));
    static platform::Timer steps([] { Guarded("PrjEndStep", PrjEndStep); });
    steps.startRepeating(EndStepInterval);
}

}  // namespace

bool PrjStartup(std::string_view commandLine, std::string_view edition)
{
    RegisterHooks();
    platform::catchTermination(PrjTerminate);
    StartMode = PrjParseCmdLine(commandLine);
    const bool server = StartMode == RunMode::Server;
    DdeStart();
    DdeSetStatus(DdeStatus::Starting);
    DlgStackReset();
    // Before anything asks for a text: the frame's controls take theirs as they are made.
    if (!LibCheckAll({Library::Gen, Library::Lng}))
        return false;
    MfMain = new MainFrame;
    if (!CanRun())
        return false;
    static const auto session = platform::followSessionManager(
        [](bool userMayBeAsked) {
            return Guarded("PrjSessionMayEnd", [=] { return PrjSessionMayEnd(userMayBeAsked); });
        },
        PrjSessionEnd);

    InitialiseModules();
    if (!server && DlgShow<FmLogo>(edition) == DialogResult::Failed)
        return false;
    KbHookInstall();
    if (server)
        MfMain->showMinimized();
    else
        MfMain->show();

    const bool opened = !server && Guarded("PrjOpenCmdLineFile", [&] { return PrjOpenCmdLineFile(commandLine); });
    platform::runPendingEvents();
    Guarded("KwrLoad", [] { KwrLoad({}); });
    Stage = StartupStage::Running;
    if (!server && !opened)
        Guarded("InsConnectOrAsk", [] { InsConnectOrAsk(ReconnectAtStart); });

    StartupDone = true;
    DdeSetStatus(DdeStatus::Done);
    MnUpdateAll();
    if (QToolButton* first = MfMain->PbToolbar->Cm[ToolConnect]; first->isVisible())
        first->setFocus();
    return true;
}

namespace {

/// The close request. `onNo` says what a No does to the unsaved windows: a close gives them up, while the session
/// manager also asks before a checkpoint, after which the session goes on.
bool QueryClose(CloseRequest request, UnsavedOnNo onNo)
{
    if (!PrjIsIdle())
        return false;

    const CommandScope command;
    bool mayClose = false;
    if (StartMode == RunMode::Normal)
        mayClose = request == CloseRequest::Unattended || WinQuerySave(0, onNo);
    else if (!DdeCommandActive)
        mayClose = request != CloseRequest::ByUser || MsgAskYesNo(Text::AskCloseServer) != Answer::No;
    IniSaveAll();
    return mayClose;
}

}  // namespace

bool PrjQueryClose(CloseRequest request)
{
    return QueryClose(request, UnsavedOnNo::GiveUp);
}

bool PrjSessionMayEnd(bool userMayBeAsked)
{
    const bool mayEnd = QueryClose(userMayBeAsked ? CloseRequest::ByUser : CloseRequest::Unattended, UnsavedOnNo::Keep);
    WindowsLetGoIn = mayEnd && userMayBeAsked ? std::optional(StatCommandsBegun()) : std::nullopt;
    return mayEnd;
}

bool PrjKeepsRecording()
{
    if (WindowsLetGoIn == StatCommandsBegun())
        return false;
    // A recovered recording is drawn new, and so counts as changed until it is saved.
    return std::ranges::any_of(
        WinAll(), [](int window) { return WinCurveType(window) == RecorderCurveType && WinIsModified(window); });
}

void PrjSessionEnd()
{
    // The manager may end the session without asking first, or while a command runs: what runs is stopped, and the
    // settings are written again once the program is idle.
    platform::requestTermination();
}

namespace {

/// Nobody may be there to ask, so standard error hears of an instrument that is left at the program's rate: it answers
/// nobody else until it is switched off.
void ReportNotSwitchedBack(ResultCode result, int rateLeft)
{
    std::string reason = ErrTextOf(result).Text;
    reason =
        reason.empty() ? "result " + std::to_string(static_cast<int>(result)) : reason.substr(0, reason.find('\n'));
    std::cerr << platform::programFile().filename().native() << ": the instrument on " << ComPortName()
              << " could not be switched back to " << ComState.RateFound << " baud, and is left at " << rateLeft
              << " baud: " << reason << std::endl;
}

/// Waits for the settings on their way to the disk, as long as the end's time allows. Where they are not there by
/// then, the file is left as it was.
void FinishSettings()
{
    const auto unfinished = platform::finishCommits(ClosingTime());
    for (const auto& [file, reason] : unfinished)
        std::cerr << platform::programFile().filename().native() << ": the settings could not be written to "
                  << file.native() << ": "
                  << (reason == std::errc::timed_out ? "the disk took longer than the end may take, and the file is "
                                                       "left as it was"
                                                     : reason.message())
                  << std::endl;
    platform::traceEnd(unfinished.empty() ? "the settings are on the disk" : "the settings are given up");
}

}  // namespace

void PrjExit()
{
    StatBeginCommand();  // events run while the instrument is let go, and must start nothing
    Guarded("PrjExit", [] {
        const bool connected = InsIsConnected();
        const int rate = BaudTable[0];
        if (const ResultCode switched = InsDisconnect(true); connected && switched != ResultCode::Ok)
            ReportNotSwitchedBack(switched, rate);
        if (DeleteTmpRecAtExit)
            FileDelete(MtTmpRecFile());
    });
    Guarded("FinishSettings", FinishSettings);
    platform::exitNow(EXIT_SUCCESS);
}
