/*
 * Builds a dialog whose buttons send commands to the connected instrument. makeCommand wraps a
 * button's command between CntrlBegin and CntrlEnd, and the flag they share, CntrlRunning, lets
 * one command run at a time. While it is set, further command clicks do nothing, and the accept
 * and help handlers answer with a beep. Failures go to the user through Report, except for a
 * refused recall, which has a message of its own.
 */
#include "app/remote/control_dialog.h"

#include "app/link/control.h"
#include "app/link/models.h"
#include "app/link/operations/setups.h"
#include "app/link/protocol.h"
#include "app/screens/setup/memory_pick.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "texts/remote.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>

namespace {

constexpr struct {
    AcquisitionMode Mode;
    TextId Caption;
    bool OnEveryModel = false;
} Modes[] = {
    {AcquisitionMode::Scope, Text::ControlModeScope, true},
    {AcquisitionMode::Meter, Text::ControlModeMeter, true},
    {AcquisitionMode::MeterTrend, Text::ControlModeMeterTrend},
    {AcquisitionMode::ScopeTrend, Text::ControlModeReadingTrend},
    {AcquisitionMode::ScopeRecord, Text::ControlModeRecording},
};

/// A command lets events run while it waits, so further clicks arrive in the middle of it.
bool CntrlRunning = false;

// The connection is tested first, so that a click without one leaves the flag alone. exchange()
// returns the old value: the first click finds false and may start, a second finds true and is
// refused while the flag stays set.
bool CntrlBegin()
{
    return ComState.Connected && !std::exchange(CntrlRunning, true);
}

void CntrlEnd()
{
    CntrlRunning = false;
}

bool CntrlBusy()
{
    if (CntrlRunning)
        QApplication::beep();
    return CntrlRunning;
}

// The result only decides whether to report; what is said comes from the recorded error, which is
// why CntrlAutoset replaces that one first.
void Report(ResultCode result)
{
    if (result != ResultCode::Ok)
        InsReportError();
}

void CntrlAutoset()
{
    const ResultCode result = InsAutoset();
    // In a mode without autoset, the instrument answers as if it did not know the command.
    if (result == ResultCode::SyntaxError)
        ComReplaceError(ResultCode::Refused);
    Report(result);
}

void CntrlDefaultSetup()
{
    Report(InsDefaultSetup());
}

void CntrlArmTrigger()
{
    Report(InsArmTrigger());
}

void CntrlSetMode(AcquisitionMode mode)
{
    Report(InsSetAcqMode(mode));
}

QString CntrlModeHint(AcquisitionMode mode)
{
    return LangText(Text::ControlModeHint, {InsAcqModeText(mode)});
}

// The chosen memory comes back in SetupPickMemory. This runs as a button's command, so
// CntrlRunning stays set while the pick dialog is open.
void CntrlSetupMemory(SetupPickMode mode)
{
    if (DlgShow<FmSuSel>(mode) != DialogResult::Accepted)
        return;
    if (mode == SetupPickMode::Save)
        Report(InsSaveSetup(SetupPickMemory, true));
    else if (const ResultCode result = InsRecallSetup(SetupPickMemory, true); result == ResultCode::Refused)
        MsgShowId(Text::MemoryEmpty);
    else
        Report(result);
}

}  // namespace

FmControl::FmControl() : Dialog(Text::ControlCaption)
{
    {
        const auto row = beginRow();
        if (!InsIs31x(ConnectedType))
            addModes();
        addCommands();
    }
    addButtons(Close);
    {
        const auto column = beginButtonColumn();
        // Without an alignment the column can take the full height, and the stretch then pushes
        // Help away from Close.
        column.layout->setAlignment({});
        column.layout->addStretch();
    }
    addButtons(Help);
}

void FmControl::addModes()
{
    const auto group = beginGroup(Text::ControlModes, Text::ControlModesHint);
    for (const auto& entry : Modes) {
        if (!entry.OnEveryModel && !InsHasReplay(ConnectedType))
            continue;
        QPushButton* button = makeCommand(entry.Caption, {}, [mode = entry.Mode] { CntrlSetMode(mode); });
        HlpSetHint(*button, CntrlModeHint(entry.Mode));
        section().addWidget(BtMode.emplace_back(button));
    }
}

void FmControl::addCommands()
{
    CmAutoset = makeCommand(Text::ControlAutoset, Text::ControlAutosetHint, CntrlAutoset);
    BtDefSetup = makeCommand(Text::ControlDefaultSetup, Text::ControlDefaultSetupHint, CntrlDefaultSetup);
    BtRecallSetup = makeCommand(Text::ControlRecallSetup, Text::ControlRecallSetupHint,
                                [] { CntrlSetupMemory(SetupPickMode::Recall); });
    BtSaveSetup =
        makeCommand(Text::ControlSaveSetup, Text::ControlSaveSetupHint, [] { CntrlSetupMemory(SetupPickMode::Save); });
    BtArmTrig = makeCommand(Text::ControlArmTrigger, Text::ControlArmTriggerHint, CntrlArmTrigger);

    QPalette green = CmAutoset->palette();
    // Black stays readable on the light green whatever the colours of the desktop. The disabled
    // state is left out, so a disabled button keeps its own text colour.
    green.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    green.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    green.setColor(QPalette::Button, QColor(0x7E, 0xD9, 0x8A));
    CmAutoset->setPalette(green);

    auto* frame = make<QGroupBox>(Text::ControlCommands, Text::ControlCommandsHint);
    section().addWidget(frame, 0, Qt::AlignTop);
    auto* grid = new QGridLayout(frame);
    int place = 0;
    for (QPushButton* button : {CmAutoset, BtDefSetup, BtRecallSetup, BtSaveSetup, BtArmTrig}) {
        // Two to a row: the fifth button, place 4, goes to row 2, column 0.
        grid->addWidget(button, place / 2, place % 2);
        ++place;
    }
}

QPushButton* FmControl::makeCommand(TextId text, TextId hint, std::function<void()> command)
{
    auto* button = make<QPushButton>(text, hint);
    onEvent(button, &QPushButton::clicked, [command = std::move(command)] {
        if (!CntrlBegin())
            return;
        // Made after CntrlBegin has succeeded, so a refused click cannot clear the flag of the
        // command that is running. It clears the flag even if the command throws.
        const QScopeGuard end(CntrlEnd);
        command();
    });
    return button;
}

void FmControl::onAccept()
{
    if (!CntrlBusy())
        Dialog::onAccept();
}

void FmControl::onHelp()
{
    if (!CntrlBusy())
        Dialog::onHelp();
}
