#include "app/shell/startup.h"

#include "app/files/file_helpers.h"
#include "app/files/open.h"
#include "app/files/save.h"
#include "app/link/connection.h"
#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/link/serial_link.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/setup/setup_reading.h"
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
#include "app/transfers/recording.h"
#include "app/transfers/replay.h"
#include "app/transfers/series_command.h"
#include "app/waveforms/acquisition.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/closing.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/process.h"
#include "platform/shared_library.h"
#include "texts/frame.h"

#include <cstdlib>
#include <fstream>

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

}  // namespace

bool PrjStartup(std::string_view commandLine, std::string_view edition)
{
    RegisterHooks();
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
    if (!server && !opened)
        Guarded("InsConnectOrAsk", [] { InsConnectOrAsk(ReconnectAtStart); });

    StartupDone = true;
    DdeSetStatus(DdeStatus::Done);
    MnUpdateAll();
    if (QToolButton* first = MfMain->PbToolbar->Cm[ToolConnect]; first->isVisible())
        first->setFocus();
    return true;
}

bool PrjQueryClose(CloseRequest request)
{
    if (!PrjIsIdle())
        return false;

    const CommandScope command;
    bool mayClose = false;
    if (StartMode == RunMode::Normal)
        mayClose = WinQuerySave(0);
    else if (!DdeCommandActive)
        mayClose = request != CloseRequest::ByUser || MsgAskYesNo(Text::AskCloseServer) != Answer::No;
    IniSaveAll();
    return mayClose;
}

void PrjExit()
{
    StatBeginCommand();  // events run while the instrument is let go, and must start nothing
    Guarded("PrjExit", [] {
        InsDisconnect(true);
        if (DeleteTmpRecAtExit)
            FileDelete(MtTmpRecFile());
    });
    platform::exitNow(EXIT_SUCCESS);
}
