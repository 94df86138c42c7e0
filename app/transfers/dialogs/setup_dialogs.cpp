/*
 * Both dialogs turn the user's choice into one flag per setup memory in SetupSelection, where
 * memory 0 is the actual setup. One shows a tick box for each memory and starts from the previous
 * flags; the other offers a drop-down list through MemoryChoice.
 */
#include "app/transfers/dialogs/setup_dialogs.h"

#include "app/link/operations/selections.h"
#include "app/services/forms.h"
#include "texts/link_dialogs.h"
#include "texts/setups.h"

#include <QGridLayout>

FmSuSelDsp::FmSuSelDsp() : SelectionDialog(Text::SetupSelCaption)
{
    {
        const auto group = beginGroup(Text::SetupSelGroup, Text::SetupSelGroupHint);
        auto* grid = new QGridLayout;
        group.layout->addLayout(grid);

        // The actual setup has the first row to itself.
        const int rows = ModelCaps.SetupCount <= 11 ? 5 : 10;
        // Numbered memories run down the columns. With 11 setups there are 5 rows: memories 1 to 5
        // fill rows 1 to 5 of column 0, and 6 to 10 the same rows of column 1.
        for (int memory = 0; memory < ModelCaps.SetupCount; ++memory) {
            QCheckBox* box = ChSetup.emplace_back(make<QCheckBox>(Text::SetupSelActual + memory));
            box->setChecked(SetupSelection[memory]);
            if (memory == 0)
                grid->addWidget(box, 0, 0);
            else
                grid->addWidget(box, 1 + (memory - 1) % rows, (memory - 1) / rows);
        }
    }
    addListButtons({Text::SetupSelAll, Text::SetupSelAllHint, Text::SetupSelClear, Text::SetupSelClearHint}, ChSetup);
}

bool FmSuSelDsp::store()
{
    for (std::size_t memory = 0; memory < ChSetup.size(); ++memory)
        SetupSelection[memory] = ChkIsOn(*ChSetup[memory]);
    return true;
}

FmSuSelDsp7xx::FmSuSelDsp7xx() : SelectionDialog(Text::SetupSelCaption)
{
    {
        const auto group = beginGroup(Text::SetupSelGroup, Text::SetupSelGroupHint);
        CbSuSel = addMemoryList(Text::SetupSelGroup, Text::SetupSelGroupHint);
    }
    // The frame holds a single line; it stays that high beside the taller column of buttons.
    section().addStretch();
    addListButtons({Text::SetupSelAll, Text::SetupSelAllHint, Text::SetupSelClear, Text::SetupSelClearHint});
    m_choice.fill(*CbSuSel, SuRdList(ModelCaps.SetupCount - 1), Text::SetupSelAllHint, Text::ActualSetupName);
}

bool FmSuSelDsp7xx::store()
{
    // Writes false as well as true, so no flag survives from an earlier choice. Choosing "all"
    // sets the flags of just those memories that are in use.
    for (int memory = 0; memory < m_choice.memoryCount(); ++memory)
        SetupSelection[memory] = m_choice.includes(memory);
    return true;
}
