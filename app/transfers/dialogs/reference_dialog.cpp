/*
 * Offers a check box for each possible input and enables those that the connected instrument has.
 * On store(), the active curve goes to each ticked reference in turn, from the first input up.
 */
#include "app/transfers/dialogs/reference_dialog.h"

#include "app/link/protocol.h"
#include "app/services/forms.h"
#include "app/waveforms/reference.h"
#include "platform/clock.h"
#include "texts/link_dialogs.h"

FmRefSel::FmRefSel() : SelectionDialog(Text::ReferenceSelCaption)
{
    {
        const auto group = beginGroup(Text::ReferenceSelGroup);
        FrRef = group.group;
        for (int input = 0; input < MaxInputs; ++input) {
            ChReference[input] = addCheckBox(Text::ReferenceSelA + input, {});
            ChReference[input]->setEnabled(input < InsInputCount(ConnectedType));
        }
    }
    addButtons(Ok | Cancel);
    setDesignSize(4845, 2505);
}

bool FmRefSel::store()
{
    for (int input = 0; input < MaxInputs; ++input) {
        if (ChkIsOn(*ChReference[input])) {
            WvCmdSendReference(input);
            // Each transfer is followed by the pause, the last one too, so the dialog stays busy
            // for one pause per ticked box.
            platform::pause(SettlingPause);
        }
    }
    return true;
}
