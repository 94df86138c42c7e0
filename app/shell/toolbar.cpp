/*
 * Builds the frame's toolbar from one table and runs, enables and describes its tools by number. A
 * click goes through `MnToolCommand` to the command in the table, and a mouse move over a button
 * goes through the event filter to `MnToolHint`. The free functions reach the buttons through
 * `MfMain`, which must be set before they are called; the constructor uses its own `Cm` instead.
 */
#include "app/shell/toolbar.h"

#include "app/link/connection.h"
#include "app/printing/printing.h"
#include "app/screens/screen_transfer.h"
#include "app/services/forms.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menus.h"
#include "app/shell/popups.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "app/windows/form_state.h"
#include "app/windows/stepping.h"
#include "texts/menus.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr QSize PictureSize(24, 24);

struct ToolDefinition {
    bool startsGroup;
    // The icon's name below "commands/": "open" gives "commands/open".
    const char* picture;
    TextId tooltip;  ///< the next id is the hint and the help context
    void (*command)();
};

// The table holds plain function pointers, which carry no data, so the menu item is a template
// argument and each item gets a function of its own.
template <MenuItem Item>
void AsMenu()
{
    MnRunCommand(Item);
}

template <int Source>
void ReadInput()
{
    WvCmdAcquireSource(Source);
}

// In the order of `Tool`.
const ToolDefinition Definitions[] = {
    {false, "connect", Text::ToolConnect, AsMenu<MnInstrConnect>},
    {true, "open", Text::ToolOpen, AsMenu<MnFileOpen>},
    {false, "save", Text::ToolSave, AsMenu<MnFileSaveAs>},
    {true, "print", Text::ToolPrint, [] { PrtPrint(PrintMode::ActiveWindow); }},
    {false, "preview", Text::ToolPreview, AsMenu<MnFilePrintPreview>},
    {true, "copy", Text::ToolCopy, AsMenu<MnEditCopyGraphics>},
    {true, "screen", Text::ToolScreen, ScCmdReadActual},
    {false, "screens", Text::ToolScreens, AsMenu<MnInstrDispSc>},
    {true, "input_a", Text::ToolInputA, ReadInput<0>},
    {false, "input_b", Text::ToolInputB, ReadInput<1>},
    {false, "input_c", Text::ToolInputC, ReadInput<2>},
    {false, "input_d", Text::ToolInputD, ReadInput<3>},
    {false, "waveforms", Text::ToolWaveforms, AsMenu<MnInstrDispWv>},
    {false, "send_waveform", Text::ToolSendWaveform, AsMenu<MnInstrSendWvs>},
    {true, "setups", Text::ToolSetups, AsMenu<MnInstrDispSu>},
    {false, "send_setup", Text::ToolSendSetup, AsMenu<MnInstrSendSu>},
    {true, "replay", Text::ToolReplay, AsMenu<MnInstrDispReplay>},
    {true, "meter", Text::ToolMeter, AsMenu<MnInstrDispMt>},
    {true, "stop", Text::ToolStop, MnRequestStop},
    {true, "zoom_in", Text::ToolZoomIn, AsMenu<MnViewZoomIn>},
    {false, "zoom_out", Text::ToolZoomOut, AsMenu<MnViewZoomOut>},
    {true, "step_back", Text::ToolStepBack, [] { WinStepActive(Step::Previous); }},
    {false, "step_forward", Text::ToolStepForward, [] { WinStepActive(Step::Next); }},
};
// This catches a missing or surplus row, but not two rows in the wrong order: those would swap the
// tools' pictures and commands.
static_assert(std::size(Definitions) == ToolCount, "a definition for each tool");

// Tools count from 1 and the table from 0, so tool 1 is `Definitions[0]`, "connect". The range is
// not checked here: callers loop from 1 to `ToolCount` or ask `MnIsToolIndex` first.
const ToolDefinition& Definition(int number)
{
    return Definitions[number - 1];
}

void MnToolbarLayout(QLayout& layout)
{
    layout.setContentsMargins(6, 4, 6, 4);
    layout.setSpacing(2);
}

QToolButton& Button(int number)
{
    return *MfMain->PbToolbar->Cm[number];
}

}  // namespace

FrameToolbar::FrameToolbar()
{
    setMovable(false);
    setMouseTracking(true);
    // Keeps Qt from passing a context menu request on to the main window, which has a menu of its
    // own for toolbars; a right click arrives in `mousePressEvent` instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    MnToolbarLayout(*layout());

    for (int number = 1; number <= ToolCount; ++number) {
        if (Definition(number).startsGroup)
            addSeparator();
        auto* button = Cm[number] = new QToolButton;
        button->setAutoRaise(true);
        button->setIcon(FrmIcon(std::string("commands/") + Definition(number).picture));
        button->setIconSize(PictureSize);
        // Without tracking, Qt reports moves only while a mouse button is held, and no hint would
        // come from merely pointing.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        // The number is captured by value, since the click comes long after the loop variable is
        // gone.
        connect(button, &QToolButton::clicked, this,
                [number] { Guarded("MnToolCommand", [number] { MnToolCommand(number); }); });
        addWidget(button);
    }
    Cm[ToolStop]->setEnabled(false);
    Cm[ToolStop]->setCursor(Qt::ArrowCursor);  // it is meant to be pressed while the hourglass shows
}

bool FrameToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // A button's position in `Cm` is its tool number. The event is only watched: the base class's
    // result is returned, so the button still gets it.
    if (event->type() == QEvent::MouseMove)
        MnToolHint(static_cast<int>(std::ranges::find(Cm, watched) - Cm.begin()));
    else if (event->type() == QEvent::FocusOut)
        MouseReset();
    return QToolBar::eventFilter(watched, event);
}

void FrameToolbar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QToolBar::keyPressEvent(event);
    // `click()` does nothing on a disabled button, so Return cannot start a tool that the mouse
    // could not.
    if (auto* button = qobject_cast<QToolButton*>(focusWidget()))
        button->click();
}

void FrameToolbar::mouseMoveEvent(QMouseEvent* event)
{
    // A gap has no child and a separator is no `QToolButton`, so both count as having left the
    // buttons.
    if (!qobject_cast<QToolButton*>(childAt(event->position().toPoint())))
        MouseReset();
}

void FrameToolbar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Guarded("MnPopupToolbar", MnPopupToolbar);
}

void MnSetToolHelpIds()
{
    HlpSetContext(*MfMain->PbToolbar, Text::ToolOpen);
    for (int number = 1; number <= ToolCount; ++number) {
        const TextId tooltip = Definition(number).tooltip;
        // The connect tool has two hints, one for each state, so it takes a help topic of its own
        // instead of the id after its tooltip.
        HlpSetContext(Button(number), number == ToolConnect ? Text::ToolConnectTopic : tooltip + 1);
        Button(number).setAccessibleName(LangText(tooltip));
    }
}

void MnToolCommand(int number)
{
    // Stop is the one tool that runs while the program is busy.
    if (MnIsToolIndex(number) && (number == ToolStop || PrjIsIdle()))
        Definition(number).command();
    // Reached for a refused command too, as the click may have left the focus on the button.
    WinSetFocus(0);
}

void MnToolEnable(int number, bool enabled)
{
    // A button already in the wanted state is left alone, so repeated updates do not disturb the
    // focus.
    if (!MnIsToolIndex(number) || Button(number).isEnabled() == enabled)
        return;
    // The toolkit would pass the focus on to the oldest document window, and so make that the active one.
    if (!enabled && Button(number).hasFocus()) {
        Button(number).clearFocus();
        WinSetFocus(0);
    }
    Button(number).setEnabled(enabled);
}

void MnToolHint(int number)
{
    // The connect hint follows the connection at each call, and the stop tool shows none.
    if (number == ToolConnect)
        StatShowId(InsIsConnected() ? Text::ToolDisconnectHint : Text::ToolConnectHint);
    else if (MnIsToolIndex(number) && number != ToolStop)
        StatShowId(Definition(number).tooltip + 1);
}

bool MnToolHit(int number, QPoint screenPoint)
{
    // The number is checked first, because `Button` indexes without a check. The point is mapped
    // to the button's own coordinates: with its corner at (100, 50), (110, 60) becomes (10, 10).
    return MnIsToolIndex(number) && Button(number).isVisible() &&
           Button(number).rect().contains(Button(number).mapFromGlobal(screenPoint));
}

TextId TipTextId(int number)
{
    if (number == ToolConnect && InsIsConnected())
        return Text::ToolDisconnect;
    // While not connected, the connect tool takes its text from the table like the others; a
    // number that is no tool gives the zero id.
    return MnIsToolIndex(number) ? Definition(number).tooltip : TextId{};
}
