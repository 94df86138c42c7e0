#include "app/shell/dde.h"

#include "app/files/clipboard_text.h"
#include "app/link/connection.h"
#include "app/link/dialogs/port_dialog.h"
#include "app/link/operations/series.h"
#include "app/link/result_code.h"
#include "app/link/serial_link.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/screen_transfer.h"
#include "app/services/guard.h"
#include "app/services/messages.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/shell/dde_arguments.h"
#include "app/shell/startup.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "app/windows/commands.h"
#include "app/windows/window_table.h"
#include "platform/bus_object.h"
#include "platform/code_page.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace {

constexpr auto StatusItem = "DDEStatus";
constexpr auto ReadingItem = "DDEReading";

DdeStatus Status = DdeStatus::Done;
std::string Reading;
platform::BusObject* Server = nullptr;

void Publish(const char* item, std::string_view text)
{
    if (Server)
        Server->publish(item, platform::toScreen(text));
}

void OnOpen(const platform::BusCall& /*call*/)
{
    if (Status != DdeStatus::Starting)
        DdeSetStatus(DdeStatus::Done);
}

void OnClose(const platform::BusCall& /*call*/)
{
    DdeSetStatus(DdeStatus::Done);
}

void OnExecute(const platform::BusCall& call)
{
    if (Guarded("DdeExecute", [&call] { return DdeExecute(platform::fromScreen(call.argument())); })) {
        call.replyNow();
        PrjExit();
    }
}

bool EnsureConnected()
{
    if (!InsIsConnected()) {
        BaudTable[0] = 0;
        InsConnectOrAsk(ReconnectAtStart);
    }
    return InsIsConnected();
}

DdeStatus Connect(std::string_view /*argument*/)
{
    return DdeStatus::Done;
}

DdeStatus ReadScreen(std::string_view /*argument*/)
{
    const CommandScope command;
    LastCreatedWindow = 0;
    ScRdActual(false, {});  // another program's command reads once, so there is no series to record
    if (!WinInUse(LastCreatedWindow))
        return static_cast<DdeStatus>(ComOk() ? ResultCode::BadReply : ComGetError());
    WinCopyToClipboard(LastCreatedWindow);
    return DdeStatus::Done;
}

DdeStatus ReadMeter(std::string_view argument)
{
    const auto request = DdeParseReadings(argument);
    if (!request)
        return DdeStatus::BadCommand;
    const CommandScope command;
    const std::optional<std::string> text = MtDdeReadings(request->Codes, request->ToClipboard);
    if (!text)
        return DdeStatus::NoReading;
    DdeSetReading(*text);
    return DdeStatus::Done;
}

DdeStatus ReadWaveforms(std::string_view argument)
{
    const auto sources = DdeParseTraces(argument);
    if (sources.empty())
        return DdeStatus::BadCommand;
    const CommandScope command;
    ItemSelection selection;
    for (const int source : sources)
        selection.at(source).Selected = true;
    DdeWaveArrived = false;
    WvDispWvs(false, selection);
    if (!DdeWaveArrived)
        return DdeStatus::NoWaveform;
    ClipCopyWindow(LastCreatedWindow);
    return DdeStatus::Done;
}

DdeStatus ShowError(const DdeCommand& command)
{
    const auto code = DdeParseErrorCode(command);
    if (!code)
        return DdeStatus::BadCommand;
    MsgShowResultCode(static_cast<ResultCode>(*code));
    return DdeStatus::Done;
}

struct InstrumentCommand {
    std::string_view word;
    DdeStatus (*run)(std::string_view argument);
};

constexpr InstrumentCommand InstrumentCommands[] = {
    {"Connect", Connect}, {"Screen", ReadScreen}, {"Reading", ReadMeter}, {"Waveform", ReadWaveforms}};

DdeStatus Run(const DdeCommand& command)
{
    for (const auto& [word, run] : InstrumentCommands) {
        if (command.Word == word)
            return EnsureConnected() ? run(command.Argument) : DdeStatus::NotConnected;
    }
    if (command.Word.starts_with("Error"))
        return ShowError(command);
    return command.Word == "Exit" ? DdeStatus::NotServer : DdeStatus::BadCommand;
}

/// A message waits for its answer, in the middle of a command or on its own (the offer to reconnect). A command run
/// under it could show no message of its own: messages come one at a time, and the one open cannot be answered while
/// another window is modal over it.
bool MessageIsOpen()
{
    return MsgIsShowing() || qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
}

/// The connection dialog connects and disconnects by itself, under whatever is open over it.
bool ConnectionDialogIsOpen()
{
    return DlgAnyOpen([](const Dialog& dialog) { return dynamic_cast<const FmCom*>(&dialog) != nullptr; });
}

/// An open dialog alone is no obstacle, but the connection dialog, the connection box and the front panels talk to the
/// instrument themselves.
bool WorkInProgress()
{
    if (DdeCommandActive || StatIsBusy() || ProgrIsActive() || MessageIsOpen() || ConnectionDialogIsOpen())
        return true;
    if (ComState.ConnectRunning || ComIsAcquired() || MultTrIsRunning())
        return true;
    // A user's command that waits in its dialog has yet to do its work.
    return !StatIsReady() && !QApplication::activeModalWidget();
}

}  // namespace

void DdeStart()
{
    Server = new platform::BusObject({"org.mervalind.kw47win", "/Mervalind", "org.mervalind.Dde"},
                                     {{"Open", {}, OnOpen}, {"Close", {}, OnClose}, {"Execute", "command", OnExecute}},
                                     {{StatusItem, QString()}, {ReadingItem, QString()}});
}

void DdeSetStatus(DdeStatus status)
{
    Status = status;
    Publish(StatusItem, DdeStatusText());
}

void DdeSetReading(std::string_view text)
{
    Reading = text;
    Publish(ReadingItem, Reading);
}

std::string DdeStatusText()
{
    const int code = static_cast<int>(Status);
    return (code < 0 ? "" : " ") + std::to_string(code);
}

std::string DdeReadingText()
{
    return Reading;
}

bool DdeExecute(std::string_view text)
{
    if (!StartupDone || WorkInProgress()) {
        DdeSetStatus(StartupDone ? DdeStatus::Busy : DdeStatus::Starting);
        return false;
    }

    const QScopedValueRollback active(DdeCommandActive, true);
    const DdeCommand command = DdeSplit(text);
    if (command.Word == "Exit" && StartMode == RunMode::Server) {
        DdeSetStatus(DdeStatus::Done);
        PrjQueryClose(CloseRequest::ByOtherProgram);  // only for the settings: it refuses while a command is active
        return true;
    }

    // A user's command that waits in its dialog goes on as it began.
    const ReadyScope ready(true);
    const QScopedValueRollback kind(MultTrKind);
    const QScopedValueRollback settings(MultTrSettings);
    DdeSetStatus(Run(command));
    return false;
}
