/*
 * Moves one window through its frames by slider, step buttons or typed number. Whichever is used,
 * the window moves first and showPosition() then reads the position back into all the controls, so
 * the window is the one source of truth. The window and its position are noted when the dialog is
 * built, and the latter is what cancelling returns to.
 */
#include "app/transfers/dialogs/replay_viewer.h"

#include "app/services/forms.h"
#include "app/services/messages.h"
#include "app/transfers/dialogs/fields.h"
#include "app/windows/window_table.h"
#include "texts/link_dialogs.h"

#include <QEvent>

#include <cmath>

FmRpView::FmRpView() : Dialog(Text::ViewerCaption), m_window(WinActiveGet()), m_startPosition(WinCurrentPos(m_window))
{
    addSlider();
    {
        const auto row = beginRow();
        BtFirst = addStepButton(Step::First, "steps/first", Text::ViewerFirst, Text::ViewerFirstHint);
        BtPrev = addStepButton(Step::Previous, "steps/previous", Text::ViewerPrevious, Text::ViewerPreviousHint);
        addNumberBox();
        BtNext = addStepButton(Step::Next, "steps/next", Text::ViewerNext, Text::ViewerNextHint);
        BtLast = addStepButton(Step::Last, "steps/last", Text::ViewerLast, Text::ViewerLastHint);
    }
    addButtons(Close | Cancel | Help);
    bind(*BtClose, Text::ViewerClose, Text::ViewerCloseHint);
    bind(*BtCancel, Text::ViewerCancel, Text::ViewerCancelHint);
    bind(*BtHelp, Text::ViewerHelp, Text::ViewerHelpHint);
    setDesignSize(4905, 1710);
    // Comes last because it touches the slider, the number box and all four step buttons, which
    // must exist by then.
    showPosition();
}

void FmRpView::onAccept()
{
    // The typed number is taken first, so closing with a wrong one keeps the dialog open.
    if (TbShotSet())
        Dialog::onAccept();
    else
        FieldRefocus(*TbShot);
}

void FmRpView::onCancel()
{
    stepTo(m_startPosition);
    Dialog::onCancel();
}

bool FmRpView::eventFilter(QObject* watched, QEvent* event)
{
    // Only the user's typing sets the modified flag, and the setText() in showPosition() clears
    // it. Clicks after an accepted number therefore do nothing until something new is typed.
    if (watched == TbShot && event->type() == QEvent::MouseButtonRelease && TbShot->isModified())
        Guarded("TbShotSet", [this] { TbShotSet(); });
    return Dialog::eventFilter(watched, event);
}

void FmRpView::addSlider()
{
    constexpr int MostTicks = 10;

    SlShot = add<QSlider>(Text::ViewerSlider, Text::ViewerSliderHint);
    SlShot->setOrientation(Qt::Horizontal);
    SlShot->setRange(WinFirstPos(m_window), WinLastPos(m_window));
    SlShot->setTickPosition(QSlider::TicksBelow);
    // Divides rounding up, so that about ten ticks appear at most: 23 curves give (23 + 9) / 10 =
    // 3.
    SlShot->setTickInterval((WinCurveCount(m_window) + MostTicks - 1) / MostTicks);
    // Connected after setRange(), which may change the value; the handler would then reach
    // showPosition() before the other controls exist.
    onEvent(SlShot, &QSlider::valueChanged, [this] { stepTo(SlShot->value()); });

    const auto row = beginRow();
    LbMin = addLabel({});
    LbMin->setNum(SlShot->minimum());
    row.layout->addStretch();
    LbMax = addLabel({});
    LbMax->setNum(SlShot->maximum());
}

QPushButton* FmRpView::addStepButton(Step step, std::string_view picture, TextId context, TextId hint)
{
    QPushButton* button = addButton(context, hint, [this, step] {
        WinStep(m_window, step);
        showPosition();
    });
    button->setIcon(FrmIcon(picture));
    button->setAutoDefault(false);
    return button;
}

void FmRpView::addNumberBox()
{
    TbShot = FieldAddNumberBox(*this, Text::ViewerNumber, Text::ViewerNumberHint);
    TbShot->installEventFilter(this);
    FieldCheckOnLeave(*this, *TbShot, [this] { return TbShotSet(); });
}

void FmRpView::stepTo(int position)
{
    WinStepTo(m_window, position);
    showPosition();
}

bool FmRpView::TbShotSet()
{
    const double number = FieldNumber(*TbShot);
    // Refuses fractions such as 2.5 as well as numbers off the slider. A box without a number
    // counts as 0 and passes only if 0 is in range. The cast below relies on this test.
    if (number < SlShot->minimum() || number > SlShot->maximum() || number != std::floor(number)) {
        MsgShowId2(Text::ViewerBadNumber, LbMin->text(), LbMax->text());
        return false;
    }
    stepTo(static_cast<int>(number));
    return true;
}

void FmRpView::showPosition()
{
    const int position = WinCurrentPos(m_window);
    // Without the blocker, setting the slider would call stepTo() again from within the update.
    const QSignalBlocker quiet(SlShot);
    SlShot->setValue(position);
    TbShot->setText(QString::number(position));
    for (QPushButton* back : {BtFirst, BtPrev})
        back->setEnabled(WinCanStep(m_window, true));
    for (QPushButton* forward : {BtNext, BtLast})
        forward->setEnabled(WinCanStep(m_window, false));
}
