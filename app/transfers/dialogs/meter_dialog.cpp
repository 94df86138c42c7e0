/*
 * Shows a check box for each reading that is both valid and displayable, and writes the ticks back
 * to `MeterReadings` in store(). The boxes and `m_readings` are filled in step, so one index
 * serves both.
 */
#include "app/transfers/dialogs/meter_dialog.h"

#include "app/link/operations/series.h"
#include "app/screens/meter/readings.h"
#include "app/services/language.h"
#include "texts/link_dialogs.h"

FmMtSel::FmMtSel() : SelectionDialog(Text::MeterSelCaption)
{
    const int wording = MtSelTextOffset();
    setWindowTitle(LangText(Text::MeterSelCaption + wording));
    {
        const auto group = beginGroup(Text::MeterSelGroup + wording, Text::MeterSelGroupHint + wording);
        FrReadings = group.group;
        for (MeterReading& reading : MeterReadings) {
            if (!reading.Valid || !reading.Displayable)
                continue;
            QCheckBox* box = ChReading.emplace_back(addCheckBox({}, {}));
            // A single ampersand would mark a shortcut letter and vanish from the label.
            box->setText(platform::toScreen(reading.Label).replace('&', "&&"));
            box->setEnabled(reading.Enabled);
            box->setChecked(reading.Enabled && reading.Selected);
            m_readings.push_back(&reading);
        }
        group.layout->addStretch();
    }
    addListButtons({Text::MeterSelAll, Text::MeterSelAllHint + wording, Text::MeterSelClear, Text::MeterSelClearHint},
                   ChReading);
}

bool FmMtSel::store()
{
    // Asked before anything is written, so a refusal leaves the earlier selection whole.
    if (!MultTrAskMany(TransferKind::Meter, ChkCountOn(ChReading)))
        return false;
    for (std::size_t index = 0; index < ChReading.size(); ++index) {
        // A disabled box is shown unticked whatever its reading holds, so its state must not
        // overwrite `Selected`.
        if (ChReading[index]->isEnabled())
            m_readings[index]->Selected = ChReading[index]->isChecked();
    }
    return true;
}
