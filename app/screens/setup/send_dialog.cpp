/*
 * Shows a table of setups through a fixed set of row controls, at most eight, over which a scroll
 * bar moves the table. The table holds the state: a click changes it through `choose`, and
 * `showRows` then copies the rows in view back to the controls. `tick` keeps the targets of ticked
 * rows distinct by clearing the other rows with the same target. The caller's table is edited in
 * place, so changes remain in it even when the dialog is cancelled.
 */
#include "app/screens/setup/send_dialog.h"

#include "app/link/models.h"
#include "app/link/operations/setups.h"
#include "app/services/messages.h"
#include "app/windows/window_table.h"
#include "platform/code_page.h"
#include "texts/setups.h"

#include <algorithm>

namespace {

constexpr int MostVisibleRows = 8;

enum Column { CaptionColumn, LabelColumn, TargetColumn, ScrollColumn };

QString CheckBoxText(const SetupSendEntry& row)
{
    // Qt takes a single ampersand in the text of a check box as the mark of a shortcut key, so
    // each is doubled to be shown.
    return platform::toScreen(row.Caption).replace(u'&', QStringLiteral("&&"));
}

}  // namespace

FmSuSelSnd::FmSuSelSnd(std::span<SetupSendEntry> table) : Dialog(Text::SendSetupsCaption), m_table(table)
{
    const int rowCount = static_cast<int>(table.size());
    const int visibleRows = std::min(rowCount, MostVisibleRows);
    {
        const auto group = beginGroup(Text::SendSetupsGroup, Text::SendSetupsHint);
        FrameSetups = group.group;
        auto* grid = new QGridLayout;
        section().addLayout(grid);
        section().addStretch();
        for (int slot = 0; slot < visibleRows; ++slot)
            addSlot(*grid, slot);

        // The widest caption may be out of view.
        for (const SetupSendEntry& row : table) {
            const int width = QCheckBox(CheckBoxText(row)).sizeHint().width();
            grid->setColumnMinimumWidth(CaptionColumn, std::max(grid->columnMinimumWidth(CaptionColumn), width));
        }

        Scrollbar = make<QScrollBar>(Text::SendSetupsScrollBar);
        Scrollbar->setRange(0, rowCount - visibleRows);
        Scrollbar->setPageStep(MostVisibleRows);
        Scrollbar->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(Scrollbar, 0, ScrollColumn, visibleRows, 1);
        Scrollbar->setVisible(rowCount > visibleRows);
    }
    addButtons(Start | Cancel | Help);

    preselect();
    // Scrolls just far enough to show the first ticked row at the bottom. With 20 rows, 8 in view
    // and row 10 ticked, the value is 10 + 1 - 8 = 3, which shows rows 3 to 10. A negative result
    // is clamped to 0 by the scroll bar.
    if (const auto first = std::ranges::find(table, true, &SetupSendEntry::SendFlag); first != table.end())
        Scrollbar->setValue(static_cast<int>(first - table.begin()) + 1 - visibleRows);
    showRows();
    onEvent(Scrollbar, &QScrollBar::valueChanged, [this] { showRows(); });
}

void FmSuSelSnd::addSlot(QGridLayout& grid, int slot)
{
    auto* box = CbSetup.emplace_back(make<QCheckBox>(Text::SendSetupsFirstBox + slot));
    auto* label = make<QLabel>(Text::SendSetupsTo);
    auto* targets = ComTo.emplace_back(make<QComboBox>(Text::SendSetupsFirstTarget + slot));
    for (int memory = 0; memory < ModelCaps.SetupCount; ++memory)
        targets->addItem(platform::toScreen(SuMemText(memory)));

    grid.addWidget(box, slot, CaptionColumn);
    grid.addWidget(label, slot, LabelColumn);
    grid.addWidget(targets, slot, TargetColumn);
    label->setVisible(ModelCaps.SetupCount > 1);
    targets->setVisible(ModelCaps.SetupCount > 1);

    // The row is looked up at the time of the click, because scrolling puts another row in the
    // same slot.
    onEvent(box, &QCheckBox::clicked, [=, this] { choose(rowIn(slot), box->isChecked(), rowIn(slot).TargetMemory); });
    onEvent(targets, &QComboBox::activated, [=, this] { choose(rowIn(slot), true, targets->currentIndex()); });
}

/// Of several rows for one memory, that of the active window wins, or else the first.
void FmSuSelSnd::preselect()
{
    for (SetupSendEntry& row : m_table)
        row.SendFlag = false;
    for (SetupSendEntry& row : m_table) {
        const bool taken = std::ranges::any_of(m_table, [&](const SetupSendEntry& other) {
            return other.SendFlag && other.TargetMemory == row.TargetMemory;
        });
        // If two rows go to memory 2, the first is ticked and the second finds it taken; if the
        // second is the active window, `tick` moves the mark to it.
        if (SuIsSendable(row.WindowNo) && (!taken || row.WindowNo == WinActiveGet()))
            tick(row);
    }
}

void FmSuSelSnd::showRows()
{
    for (int slot = 0; slot < std::ssize(CbSetup); ++slot) {
        const SetupSendEntry& row = rowIn(slot);
        CbSetup[slot]->setText(CheckBoxText(row));
        CbSetup[slot]->setChecked(row.SendFlag);
        ComTo[slot]->setCurrentIndex(row.TargetMemory);
    }
    // Ticked rows that are scrolled out of view count too.
    BtOk->setEnabled(std::ranges::any_of(m_table, &SetupSendEntry::SendFlag));
}

void FmSuSelSnd::tick(SetupSendEntry& row)
{
    for (SetupSendEntry& other : m_table) {
        if (other.TargetMemory == row.TargetMemory)
            other.SendFlag = &other == &row;
    }
}

void FmSuSelSnd::choose(SetupSendEntry& row, bool send, int target)
{
    if (!SuIsSendable(row.WindowNo)) {
        MsgShowId(Text::MsgSetupOfOtherModel);
    } else if (send) {
        // The target is set first, since `tick` looks for rivals by the row's new target.
        row.TargetMemory = target;
        tick(row);
    } else {
        row.SendFlag = false;
    }
    // Needed after a refusal too: Qt has already changed the clicked control, and this puts it
    // back to what the table says.
    showRows();
}
