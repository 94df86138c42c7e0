/*
 * Shows `ReplaySelection` as check boxes and a frame range, and writes the user's choice back
 * through `store`. The OK button and both range options are usable only while at least one box is
 * on.
 */
#include "app/link/dialogs/replay_dialog.h"

#include "app/frame/forms.h"
#include "texts/link_dialogs.h"

FmRpSel::FmRpSel() : SelectionDialog(Text::ReplaySelCaption)
{
    {
        const auto group = beginGroup(Text::ReplaySelGroup, Text::ReplaySelGroupHint);
        FrReg = group.group;
        for (int index = 0; QCheckBox * &box : ChScr) {
            box = addCheckBox(Text::ReplaySelScreens + index, Text::ReplaySelScreensHint + index);
            box->setChecked(index == 0 ? ReplaySelection.Screen : ReplaySelection.Wave[index - 1]);
            // Box 0 is the screen, so box n is input n: with two inputs, boxes 0 to 2 are enabled
            // and the rest are not.
            box->setEnabled(index <= InsInputCount(ConnectedType));
            // Connected after `setChecked`, because `updateControls` uses `OpAllFrames`, which is
            // still null here.
            onEvent(box, &QCheckBox::toggled, [this] { updateControls(); });
            ++index;
        }
        add<QFrame>({})->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        OpAllFrames = addOption(Text::ReplaySelAllFrames, Text::ReplaySelAllFramesHint);
        Range.build(*this,
                    {Text::ReplaySelRange, Text::ReplaySelRangeHint, Text::ReplaySelTo, Text::ReplaySelFirstFrame,
                     Text::ReplaySelBadFrame},
                    ReplaySelection.From, ReplaySelection.To);
    }
    addButtons(Start | Cancel | Help);
    setDesignSize(6045, 3645);

    (ReplaySelection.Mode == RangeMode::FromTo ? Range.Option : OpAllFrames)->setChecked(true);
    updateControls();
}

bool FmRpSel::store()
{
    // Checked before anything is written, so a bad range leaves `ReplaySelection` as it was.
    if (!Range.validate())
        return false;
    ReplaySelection.Screen = ChkIsOn(*ChScr.front());
    for (int input = 0; input < MaxInputs; ++input)
        ReplaySelection.Wave[input] = ChkIsOn(*ChScr[1 + input]);
    ReplaySelection.Mode = OpAllFrames->isChecked() ? RangeMode::AllFrames : RangeMode::FromTo;
    // Kept in either mode, so the constructor can offer the same range again.
    ReplaySelection.From = Range.from();
    ReplaySelection.To = Range.to();
    return true;
}

void FmRpSel::updateControls()
{
    const bool anything = ChkCountOn(ChScr) > 0;
    BtOk->setEnabled(anything);
    OpAllFrames->setEnabled(anything);
    Range.Option->setEnabled(anything);
}
