/*
 * Lets the user choose what to replay, the screen and any inputs, and over which frames. The
 * constructor loads `ReplaySelection` into the controls and store() writes it back, but only once
 * the frame range is valid. updateControls() runs at each tick and keeps the start button and the
 * range options off while nothing is ticked.
 */
#include "app/transfers/dialogs/replay_dialog.h"

#include "app/services/forms.h"
#include "texts/link_dialogs.h"

FmRpSel::FmRpSel() : SelectionDialog(Text::ReplaySelCaption), OpSel(new QButtonGroup(this))
{
    {
        const auto group = beginGroup(Text::ReplaySelGroup, Text::ReplaySelGroupHint);
        FrReg = group.group;
        for (int index = 0; QCheckBox * &box : ChScr) {
            box = addCheckBox(Text::ReplaySelScreens + index, Text::ReplaySelScreensHint + index);
            // Index 0 is the screen and input n sits at index n + 1. With two inputs, the test
            // below enables indexes 0 to 2.
            box->setChecked(index == 0 ? ReplaySelection.Screen : ReplaySelection.Wave[index - 1]);
            box->setEnabled(index <= InsInputCount(ConnectedType));
            onEvent(box, &QCheckBox::toggled, [this] { updateControls(); });
            ++index;
        }
        add<QFrame>({})->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        OpSel->addButton(addOption(Text::ReplaySelAllFrames, Text::ReplaySelAllFramesHint),
                         static_cast<int>(RangeMode::AllFrames));
        Range.build(*this,
                    {Text::ReplaySelRange, Text::ReplaySelRangeHint, Text::ReplaySelTo, Text::ReplaySelFirstFrame,
                     Text::ReplaySelBadFrame},
                    ReplaySelection.From, ReplaySelection.To);
        OpSel->addButton(Range.Option, static_cast<int>(RangeMode::FromTo));
    }
    addButtons(Start | Cancel | Help);
    bind(*BtOk, Text::ReplaySelStart, Text::ReplaySelStartHint);
    setDesignSize(6045, 3645);

    // `RangeMode` has a value without a button here, `Current`, for which button() would return
    // null. Anything but a range therefore starts as all frames.
    const RangeMode mode = ReplaySelection.Mode == RangeMode::FromTo ? RangeMode::FromTo : RangeMode::AllFrames;
    OpSel->button(static_cast<int>(mode))->setChecked(true);
    // The ticks were set before their signals were connected, so the first update has to be made
    // by hand.
    updateControls();
}

bool FmRpSel::store()
{
    // This covers both boxes even when all frames are chosen, as their values are stored in either
    // case.
    if (!Range.validate())
        return false;
    ReplaySelection.Screen = ChkIsOn(*ChScr.front());
    for (int input = 0; input < MaxInputs; ++input)
        ReplaySelection.Wave[input] = ChkIsOn(*ChScr[1 + input]);
    ReplaySelection.Mode = static_cast<RangeMode>(OpSel->checkedId());
    ReplaySelection.From = Range.from();
    ReplaySelection.To = Range.to();
    return true;
}

void FmRpSel::updateControls()
{
    const bool anything = ChkCountOn(ChScr) > 0;
    BtOk->setEnabled(anything);
    for (QAbstractButton* option : OpSel->buttons())
        option->setEnabled(anything);
}
