/*
 * Runs the part that the selection dialogs share and picks the one that suits the connected model.
 * A derived constructor builds its controls and then adds the buttons; on accepting, its store()
 * writes the selection, and the dialog closes only if that returns true. While store() runs,
 * m_storing holds off a second accept, a cancel and the close box. MemoryChoice pairs a drop-down
 * list with the memories behind it and finds its way back through the number kept in each entry.
 */
#include "app/transfers/dialogs/selection_dialog.h"

#include "app/services/forms.h"
#include "app/services/language.h"
#include "app/transfers/dialogs/fields.h"
#include "app/transfers/dialogs/meter_dialog.h"
#include "app/transfers/dialogs/reference_dialog.h"
#include "app/transfers/dialogs/replay_dialog.h"
#include "app/transfers/dialogs/screen_dialogs.h"
#include "app/transfers/dialogs/setup_dialogs.h"
#include "app/transfers/dialogs/waveform_dialogs.h"
#include "texts/link_dialogs.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

void SelectionDialog::addListButtons(const ListButtonTexts& texts, std::vector<QCheckBox*> boxes)
{
    constexpr int GroupGap = 12;

    m_listBoxes = std::move(boxes);
    // Boxes that are disabled at this moment leave the list for good: All and Clear pass over
    // them, and they don't count towards enabling Start.
    std::erase_if(m_listBoxes, [](const QCheckBox* box) { return !box->isEnabled(); });
    for (QCheckBox* box : m_listBoxes)
        onEvent(box, &QCheckBox::toggled, [this] { updateListButtons(); });

    addButtons(Start | Cancel);
    {
        const auto column = beginButtonColumn();
        column.layout->addSpacing(GroupGap);
        BtAll = addButton(texts.All, texts.AllHint, [this] { tickAll(true); });
        BtClear = addButton(texts.Clear, texts.ClearHint, [this] { tickAll(false); });
        column.layout->addSpacing(GroupGap);
    }
    addButtons(Help);
    // Must follow the creation of Start, All and Clear, which it dereferences. It takes in the
    // ticks that the constructor set before the toggled handlers were connected.
    updateListButtons();
}

QComboBox* SelectionDialog::addMemoryList(TextId context, TextId hint)
{
    constexpr int WidthInCharacters = 24;

    QComboBox* box = FieldAddComboBox(*this, context, hint);
    box->setMinimumContentsLength(WidthInCharacters);
    section().addStretch();
    return box;
}

void SelectionDialog::onShown()
{
    (BtOk->isEnabled() ? BtOk : BtCancel)->setFocus();
}

void SelectionDialog::onAccept()
{
    if (m_storing)
        return;
    // Puts the flag back on every way out, so a store() that returns false leaves a dialog that
    // can be accepted or cancelled again.
    const QScopedValueRollback storing(m_storing, true);
    if (store())
        Dialog::onAccept();
}

void SelectionDialog::onCancel()
{
    if (!m_storing)
        Dialog::onCancel();
}

void SelectionDialog::onCloseBox()
{
    onCancel();
}

void SelectionDialog::tickAll(bool ticked)
{
    for (QCheckBox* box : m_listBoxes)
        box->setChecked(ticked);
}

void SelectionDialog::updateListButtons()
{
    // Dialogs with a drop-down list pass no boxes. Returning here leaves Start enabled for them.
    if (m_listBoxes.empty())
        return;
    const int ticked = ChkCountOn(m_listBoxes);
    BtOk->setEnabled(ticked > 0);
    BtClear->setEnabled(ticked > 0);
    // With 11 boxes, 0 ticked leaves only All enabled, 4 ticked enables all three buttons, and 11
    // ticked disables All.
    BtAll->setEnabled(ticked < std::ssize(m_listBoxes));
}

int ChkCountOn(std::span<QCheckBox* const> boxes)
{
    return static_cast<int>(std::ranges::count_if(boxes, [](const QCheckBox* box) { return ChkIsOn(*box); }));
}

void MemoryChoice::fill(QComboBox& box, std::vector<MemoryListEntry> memories, TextId allText, TextId actualText)
{
    m_box = &box;
    m_memories = std::move(memories);
    // Carries no item data, which is how chosen() tells "all" from memory 0.
    box.addItem('<' + LangText(allText) + '>');
    for (int memory = 0; memory < memoryCount(); ++memory) {
        if (const MemoryListEntry& entry = m_memories[memory]; entry.Used)
            box.addItem(memory == 0 ? LangText(actualText) : MemoryEntryText(Text::MemoryWord, memory, entry), memory);
    }
}

std::optional<int> MemoryChoice::chosen() const
{
    const QVariant memory = m_box->currentData();
    return memory.isValid() ? std::optional(memory.toInt()) : std::nullopt;
}

bool MemoryChoice::includes(int memory) const
{
    // For "all", value_or compares the memory with itself, so each one in use is included. With
    // memory 5 chosen, 5 gives true and 6 gives false. A number beyond the list makes at() throw.
    return m_memories.at(memory).Used && chosen().value_or(memory) == memory;
}

QString MemoryEntryText(TextId word, int memory, const MemoryListEntry& entry)
{
    return LangText(word) + ' ' + QString::number(memory) + "  " + platform::toScreen(entry.Name);
}

DialogResult DlgOpenSelect(SelectionKind kind)
{
    switch (kind) {
    case SelectionKind::Meter:
        return DlgShow<FmMtSel>();
    case SelectionKind::Screen:
        if (InsIs55x(ConnectedType))
            return DlgShow<FmScSel55x>();
        return InsIsWideScreen(ConnectedType) ? DlgShow<FmScSel7xx>() : DlgShow<FmScSel>();
    case SelectionKind::Setup:
        return InsIs55x(ConnectedType) ? DlgShow<FmSuSelDsp>() : DlgShow<FmSuSelDsp7xx>();
    case SelectionKind::Waveform:
        // A model that isn't known has no waveform dialog. The transfer goes ahead with
        // WaveSelection as it stands.
        if (!InsIsKnown(ConnectedType))
            return DialogResult::Accepted;
        if (InsIs31x(ConnectedType))
            return DlgShow<FmWvSel311>();
        return InsFw7OrLater() ? DlgShow<FmWvSel7xx>() : DlgShow<FmWvSel55x>();
    case SelectionKind::Replay:
        return DlgShow<FmRpSel>();
    case SelectionKind::Reference:
        return DlgShow<FmRefSel>();
    }
    return DialogResult::Cancelled;
}
