#include "app/services/status.h"

#include "app/services/dialog.h"
#include "app/services/dialog_stack.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/progress.h"
#include "app/services/project.h"
#include "app/services/status_bar.h"
#include "texts/frame.h"

#include <utility>

namespace {

struct {
    bool Ready = true;
    bool Busy = false;
} CommandFlags;

StopState Stop = StopState::None;
int CommandsBegun = 0;

FrameStatusBar& StatusBar()
{
    return *MfStatusBar;
}

}  // namespace

bool StatIsReady()
{
    return CommandFlags.Ready;
}

bool StatSetReady(bool ready)
{
    return std::exchange(CommandFlags.Ready, ready);
}

void StatBeginCommand()
{
    if (!StatSetReady(false))
        return;
    ++CommandsBegun;
    StatClear();
    StatClearCount();
    MnUpdateAll();
}

void StatEndCommand()
{
    if (StatSetReady(true))
        return;
    MnUpdateAll();
    PrjUpdateCaption();
    StatEndBusy();
}

int StatCommandsBegun()
{
    return CommandsBegun;
}

bool StatIsBusy()
{
    return CommandFlags.Busy;
}

void StatBusyText(const platform::ScreenText& text)
{
    CommandFlags.Busy = true;
    StatSetText(text);
    MouseUpdate();
    // The work that follows may not let events run, and the text is meant to be read meanwhile. A progress display lets
    // them run at each step of the work, and shows the text then. Painting it at once would paint whatever else waits
    // as well, such as a new window whose layout is not yet settled, to be painted again a moment later.
    if (!ProgrIsActive())
        StatusBar().MessagePanel->repaint();
}

void StatBusyId(TextId id)
{
    StatBusyText(LangText(id));
}

void StatBusyId1(TextId id, const platform::ScreenText& argument)
{
    StatBusyText(LangText(id, {argument}));
}

void MsgBusyId2(TextId id, const platform::ScreenText& first, const platform::ScreenText& second)
{
    StatBusyText(LangText(id, {first, second}));
}

void StatEndBusy()
{
    StatSetText({});
    CommandFlags.Busy = false;
    MouseUpdate();
}

QString StatText()
{
    return StatusBar().MessagePanel->text();
}

void StatSetText(const platform::ScreenText& text)
{
    StatusBar().MessagePanel->setText(text.startsWith(' ') ? QString(text) : ' ' + text);
}

void StatShowText(const platform::ScreenText& text)
{
    if (!CommandFlags.Busy && (text.isEmpty() || WinAppIsActive()))
        StatSetText(text);
}

void StatShowId(TextId id)
{
    StatShowText(LangText(id));
}

void StatClear()
{
    StatShowText({});
}

void StatSetCountdown(const platform::ScreenText& text)
{
    QLabel& panel = *StatusBar().CountdownPanel;
    if (panel.text() == text)
        return;
    panel.setText(text);
    StatBusyId(Text::BusyWaitingForInterval);
}

void StatClearCountdown()
{
    StatusBar().CountdownPanel->clear();
    StatEndBusy();
}

void StatSetCount(const platform::ScreenText& text)
{
    StatusBar().CountPanel->setText(text);
}

void StatClearCount()
{
    StatusBar().CountPanel->clear();
}

void MouseSetPointer(Qt::CursorShape pointer)
{
    QWidget& window = DlgAnyOpen() ? static_cast<QWidget&>(*DlgTop()) : *MfWindow;
    if (window.cursor().shape() != pointer)
        window.setCursor(pointer);
}

void MouseUpdate()
{
    MouseSetPointer(CommandFlags.Busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void MouseReset()
{
    StatClear();
    MouseUpdate();
}

void MnUpdateAll()
{
    if (MnUpdateAllHook)
        MnUpdateAllHook();
}

StopState MnStopState()
{
    return Stop;
}

void MnSetStopState(StopState state)
{
    Stop = state;
    if (MnStopStateHook)
        MnStopStateHook(state);
}

void MnRequestStop()
{
    if (Stop == StopState::Stoppable)
        MnSetStopState(StopState::Requested);
}
