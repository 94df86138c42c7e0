/*
 * Lists the candidate windows by caption and returns those the user picks. The operation decides
 * the texts and whether one or several can be chosen. Row numbers double as indexes into
 * m_candidates, so the list must keep the order in which fill builds it; chosen turns the selected
 * rows back into window numbers.
 */
#include "app/windows/dialogs/select_dialog.h"

#include "app/services/help.h"
#include "app/windows/captions.h"
#include "app/windows/window_table.h"
#include "platform/code_page.h"
#include "texts/window_dialogs.h"

#include <QKeyEvent>

namespace {

struct OperationTexts {
    TextId context;
    TextId button;
    TextId hint;
};

/// Indexed by `SelectOperation`.
constexpr OperationTexts Operations[] = {
    {Text::WinSelPrintContext, Text::WinSelPrint, Text::WinSelPrintHint},
    {Text::WinSelSaveContext, Text::WinSelSave, Text::WinSelSaveHint},
    {Text::WinSelAddContext, Text::WinSelAdd, Text::WinSelAddHint},
    {Text::WinSelTargetContext, Text::WinSelTarget, Text::WinSelTargetHint},
};
// An operation added without texts stops the build here instead of reading past the end of the
// table.
static_assert(std::size(Operations) == static_cast<std::size_t>(SelectOperation::Count), "the texts of each operation");

constexpr QSize ListSize{340, 170};

}  // namespace

FmWinSel::FmWinSel(WindowSelection candidates, SelectOperation operation, int preselect)
    : Dialog(Text::WinSelCaption), m_candidates(std::move(candidates)), m_operation(operation)
{
    const OperationTexts& texts = Operations[static_cast<int>(operation)];
    const bool single = operation == SelectOperation::TraceTarget;
    HlpAttach(*this, texts.context, {});

    QLabel* label = addLabel(Text::WinSelList, Text::WinSelListHint);
    LxWin = add<QListWidget>(Text::WinSelListHint, Text::WinSelListHint);
    LxWin->setMinimumSize(ListSize);
    LxWin->setSelectionMode(single ? QListWidget::SingleSelection : QListWidget::ExtendedSelection);
    label->setBuddy(LxWin);

    bind(*addStandardButton(Ok, texts.button), texts.button, texts.hint);
    addButtons(Cancel);
    if (!single) {
        const auto column = beginButtonColumn();
        BtAll = addButton(Text::WinSelAll, Text::WinSelAllHint, [this] { LxWin->selectAll(); });
        BtClear = addButton(Text::WinSelClear, Text::WinSelClearHint, [this] { LxWin->clearSelection(); });
    }
    addButtons(Help);

    // Filling comes before the signal is connected, so the buttons are brought up to date once and
    // not for each item. They must exist by now, as updateButtons uses them.
    fill(preselect);
    updateButtons();
    onEvent(LxWin, &QListWidget::itemSelectionChanged, [this] { updateButtons(); });
    onEvent(LxWin, &QListWidget::itemDoubleClicked, [this] { BtOk->click(); });
    LxWin->setFocus();
}

void FmWinSel::fill(int preselect)
{
    for (const int window : m_candidates) {
        auto* item = new QListWidgetItem(platform::toScreen(WinCaptionGet(window)), LxWin);
        // The first row is current until the preselected window turns up. With candidates 2, 5, 7
        // and preselect 5, row 0 and then row 1 becomes current, and only row 1 is selected.
        if (window == preselect || !LxWin->currentItem())
            LxWin->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        item->setSelected(preselect == PreselectUnsaved ? WinIsModified(window) : window == preselect);
    }
}

void FmWinSel::updateButtons()
{
    const auto selected = LxWin->selectedItems().size();
    BtOk->setEnabled(selected > 0);
    if (BtAll) {
        BtAll->setEnabled(selected < LxWin->count());
        BtClear->setEnabled(selected > 0);
    }
}

WindowSelection FmWinSel::chosen() const
{
    WindowSelection windows;
    for (int row = 0; row < LxWin->count(); ++row) {
        // A window closed since the list was filled is left out, so the result can be empty even
        // after OK.
        if (LxWin->item(row)->isSelected() && WinInUse(m_candidates[row]))
            windows.push_back(m_candidates[row]);
    }
    return windows;
}

void FmWinSel::keyPressEvent(QKeyEvent* event)
{
    // Insert opens this dialog from the preview, so pressing it twice adds the proposed window.
    const bool plainInsert = event->key() == Qt::Key_Insert && !(event->modifiers() & ~Qt::KeypadModifier);
    // Insert on the keypad counts too, but with Shift or Ctrl the key goes to the base class.
    if (plainInsert && m_operation == SelectOperation::AddToPage)
        BtOk->click();
    else
        Dialog::keyPressEvent(event);
}
