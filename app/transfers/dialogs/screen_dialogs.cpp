/*
 * Holds three dialogs that choose which screens to fetch, all of them ending in `ScreenSelection`.
 * FmScSel and FmScSel7xx offer a list of memories and share storeChoice(), which marks each memory
 * and asks for its current frame. FmScSel55x works on the first item alone and adds a choice of
 * frames, built with the same range row as the replay dialog.
 */
#include "app/transfers/dialogs/screen_dialogs.h"

#include "app/link/operations/selections.h"
#include "app/transfers/dialogs/fields.h"
#include "texts/link_dialogs.h"

#include <QButtonGroup>

#include <algorithm>

namespace {

// Memories that are not chosen are cleared too, so nothing is left over from an earlier selection.
void storeChoice(const MemoryChoice& choice)
{
    for (int memory = 0; memory < choice.memoryCount(); ++memory) {
        ScreenSelection[memory].Selected = choice.includes(memory);
        ScreenSelection[memory].Kind = RangeMode::Current;
    }
}

/// A 313 counts its stored screens in the opposite order of its setups.
int mirroredMemory(const QComboBox& box)
{
    // The stored screens begin at row 1, or at row 2 when the list has an entry for memory 0. With
    // six rows and no such entry, row 1 becomes 1 + 6 - 1 - 1 = 5, and row 5 becomes row 1. Rows
    // before the first stored one have no mirror image.
    const int firstStored = box.findData(0) < 0 ? 1 : 2;
    return box.itemData(firstStored + box.count() - 1 - box.currentIndex()).toInt();
}

/// Columns of the form's original grid of check boxes: one per screen up to seven screens, then two screens a column.
int screenColumns(int screens)
{
    constexpr int OneColumnEach = 6;
    constexpr int MostColumns = 10;
    if (screens <= OneColumnEach)
        return std::max(0, screens - 1);
    const int twice = screens - 1;
    // Eight screens make 7 halves, or 3.5, which rounds to 4 columns; ten make 4.5, which also
    // rounds to 4.
    const int half = twice / 2;
    // A half rounds to the even neighbour.
    return std::min(MostColumns, half + (twice % 2 != 0 && half % 2 != 0 ? 1 : 0));
}

}  // namespace

FmScSel::FmScSel() : SelectionDialog(Text::ScreenSelCaption)
{
    {
        const auto group = beginGroup(Text::ScreenSelGroup, Text::ScreenSelGroupHint);
        addLabel(Text::ScreenSelPrompt);
        CbScSel = addMemoryList(Text::ScreenSelGroup, Text::ScreenSelGroupHint);
    }
    addListButtons({Text::ScreenSelAll, Text::ScreenSelAllHint, Text::ScreenSelClear, Text::ScreenSelClearHint});
    // Ten screens give 4 columns and hide the buttons, while eleven give 5 and keep them.
    if (constexpr int FewestColumnsForAll = 5; screenColumns(ModelCaps.ScreenCount) < FewestColumnsForAll) {
        BtAll->hide();
        BtClear->hide();
    }
    m_choice.fill(*CbScSel, SuRdList(ModelCaps.SetupCount - 1), Text::ScreenSelAllHint, Text::ScreenSelActualEntry);
}

bool FmScSel::store()
{
    // The list itself is moved to the mirrored entry, so this must come before storeChoice().
    if (ConnectedType == InstrumentType::Brask313 && m_choice.chosen() > 0)
        CbScSel->setCurrentIndex(CbScSel->findData(mirroredMemory(*CbScSel)));
    storeChoice(m_choice);
    return true;
}

FmScSel7xx::FmScSel7xx() : SelectionDialog(Text::ScreensCaption)
{
    {
        const auto group = beginGroup({}, Text::ScreenSelPrompt);
        const TextId hint = ModelCaps.ScreenCount > 1 ? Text::ScreensMemoriesHint : Text::ScreensActualHint;
        addOption(Text::ScreensMemories, hint)->setChecked(true);
        CbScSel = addMemoryList(Text::ScreensMemories, hint);
    }
    addButtons(Start | Cancel | Help);

    // Held at 0 for a model whose offset uses up its count: one screen with an offset of 1 would
    // give -1.
    const int lastMemory = std::max(ModelCaps.ScreenCount - ModelCaps.ScreenCountOffset - 1, 0);
    m_choice.fill(*CbScSel, SuRdList(lastMemory), Text::ScreenSelAllHint, Text::ScreenSelActualEntry);
    // Starts on memory 0, or on the first row when the list does not have it.
    CbScSel->setCurrentIndex(std::max(CbScSel->findData(0), 0));
}

bool FmScSel7xx::store()
{
    // Text typed over the entry names no memory, so the dialog closes as cancelled and the
    // selection stays as it was.
    if (!FieldShowsEntry(*CbScSel)) {
        DlgClose(*this, DialogResult::Cancelled);
        return false;
    }
    storeChoice(m_choice);
    return true;
}

FmScSel55x::FmScSel55x() : SelectionDialog(Text::ScreensCaption)
{
    const SelectionItem& actual = ScreenSelection.front();
    {
        const auto group = beginGroup({}, Text::ScreenSelPrompt);
        OpActual = addOption(Text::ScreensActual, Text::ScreensActualHint);
    }
    {
        const auto group = beginGroup({});
        OpAllFrames = addOption(Text::ScreensAllFrames, Text::ScreensAllFramesHint);
        Range.build(*this,
                    {Text::ScreensRange, Text::ScreensRangeHint, Text::ScreensTo, Text::ScreensFirstFrame,
                     Text::ScreensBadFrame},
                    actual.From, actual.To);
    }
    addButtons(Start | Cancel | Help);

    // The options lie in different group boxes, so only a common button group makes them exclude
    // each other.
    auto* options = new QButtonGroup(this);
    // The options must stand in the order of the values of `RangeMode`, because the counter is
    // cast to it.
    for (int mode = 0; QRadioButton * option : {OpActual, OpAllFrames, Range.Option}) {
        options->addButton(option);
        option->setChecked(static_cast<RangeMode>(mode++) == actual.Kind);
    }
}

bool FmScSel55x::store()
{
    if (!Range.validate())
        return false;

    SelectionItem& actual = ScreenSelection.front();
    if (OpActual->isChecked()) {
        for (SelectionItem& item : ScreenSelection)
            item.Selected = &item == &actual;
        // `From` and `To` are left alone, so the next dialog offers the same range again.
        actual.Kind = RangeMode::Current;
    } else {
        actual = {true, Range.from(), Range.to(), OpAllFrames->isChecked() ? RangeMode::AllFrames : RangeMode::FromTo};
    }
    return true;
}
