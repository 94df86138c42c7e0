/*
 * Lists the setup memories from 1 up and turns the chosen row back into a memory number, which is
 * one more than the row. Memory 0 is left out. The last choice is preselected and is replaced in
 * `onAccept`, so a cancelled dialog leaves it as it was.
 */
#include "app/screens/setup/memory_pick.h"

#include "app/link/models.h"
#include "app/link/operations/setups.h"
#include "app/services/status.h"
#include "platform/code_page.h"
#include "texts/setups.h"

#include <QApplication>

int SetupPickMemory = 1;

FmSuSel::FmSuSel(SetupPickMode mode)
    : Dialog(mode == SetupPickMode::Save ? Text::SaveSetupCaption : Text::RecallSetupCaption)
{
    const bool saving = mode == SetupPickMode::Save;
    LxSetup = addLabel(saving ? Text::SaveSetupLabel : Text::RecallSetupLabel);
    CxSetup = add<QComboBox>(saving ? Text::SaveSetupList : Text::RecallSetupList);
    LxSetup->setBuddy(CxSetup);
    section().addStretch();
    addButtons(Ok | Cancel | Help);

    for (int memory = 1; memory < ModelCaps.SetupCount; ++memory)
        CxSetup->addItem(platform::toScreen(SuMemText(memory)));
    CxSetup->setCurrentIndex(SetupPickMemory - 1);
    CxSetup->setMinimumContentsLength(16);
    // With a setup count of 1 the list is empty, and accepting would store memory 0.
    BtOk->setEnabled(CxSetup->count() > 0);

    connect(qApp, &QApplication::focusChanged, this, [this](const QWidget* from, const QWidget* to) {
        if (to == CxSetup)
            StatShowId(Text::SetupPickHint);
        else if (from == CxSetup)
            StatClear();
    });
}

void FmSuSel::onAccept()
{
    SetupPickMemory = CxSetup->currentIndex() + 1;
    Dialog::onAccept();
}
