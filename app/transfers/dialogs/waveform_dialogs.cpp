/*
 * Lets the user choose which waveforms to read and writes the choice to WaveSelection, one item
 * per source. The 31x dialog reads the sources first and lists those that answered. The other two
 * derive from WaveSourceDialog: their constructors add the input boxes and then call finish() for
 * the trend plots, the buttons and the starting mode. From then on each change of mode or tick
 * runs updateControls(), which enables the boxes that fit the mode and Start if a source is
 * selected.
 */
#include "app/transfers/dialogs/waveform_dialogs.h"

#include "app/link/operations/series.h"
#include "app/link/operations/setups.h"
#include "app/link/operations/waveforms.h"
#include "app/link/protocol.h"
#include "app/link/sources.h"
#include "app/screens/setup/setup_reading.h"
#include "app/services/forms.h"
#include "app/services/language.h"
#include "app/services/status.h"
#include "app/transfers/dialogs/fields.h"
#include "texts/common.h"
#include "texts/files.h"
#include "texts/link_dialogs.h"
#include "texts/waveforms.h"

namespace {

constexpr int BoxIndent = 18;

/// The first `count` of them if `enabled`, and none of the others.
void enableBoxes(std::span<QCheckBox* const> boxes, bool enabled, int count = MaxInputs)
{
    // The index moves on only while enabled is true, which is enough, as otherwise each box goes
    // off. With a count of 2, boxes 0 and 1 go on and the rest off.
    for (int input = 0; QCheckBox * box : boxes)
        box->setEnabled(enabled && input++ < count);
}

bool isOn(std::span<QCheckBox* const> boxes, int input)
{
    // Callers count up to MaxInputs even if the dialog has fewer boxes. An input without a box
    // counts as off.
    return input < std::ssize(boxes) && ChkIsOn(*boxes[input]);
}

}  // namespace

FmWvSel311::FmWvSel311() : SelectionDialog(Text::WaveListTopic)
{
    setWindowTitle(LangText(Text::WaveListCaption));
    LbWvSel = addLabel(Text::WaveListPrompt);
    CbWvSel = addMemoryList({}, {});
    addButtons(Start | Cancel | Help);
    setDesignSize(4485, 2355);

    // Entry 0 stands for all waveforms and has no source number as its data. store() relies on
    // that position.
    CbWvSel->addItem(LangText(Text::WaveListAll));
    ScopedBlock reply;
    for (const int source : {InputSource, InputSource + 1, TrendSource, TrendSource + 1}) {
        const std::string name = WavRegSourceName(ConnectedType, source);
        const BusyStatus busy(Text::BusyReading, name);
        // The waveform is read just to learn whether the source has one; each read overwrites the
        // same block. A source that fails is left out without a message.
        if (InsReadWaveform(source, reply.handle()).Result == ResultCode::Ok)
            CbWvSel->addItem(platform::toScreen(name), source);
    }
}

bool FmWvSel311::store()
{
    const int chosen = CbWvSel->currentIndex();
    for (int source = 0; source < CompanionSource; ++source) {
        const int entry = CbWvSel->findData(source);
        // findData() gives -1 for a source that isn't listed, so that source is never selected,
        // not even by "all". With entry 2 chosen, only the source behind entry 2 is selected. The
        // items' other fields keep their values.
        WaveSelection[source].Selected = entry > 0 && (chosen == 0 || chosen == entry);
    }
    return true;
}

WaveSourceDialog::WaveSourceDialog() : SelectionDialog(Text::WaveSelCaption), OpRange(new QButtonGroup(this)) {}

void WaveSourceDialog::addMode(RangeMode mode, QRadioButton* option)
{
    OpRange->addButton(option, static_cast<int>(mode));
}

std::vector<QCheckBox*> WaveSourceDialog::addSourceBoxes(int firstSource, int count, TextId firstText, TextId hint)
{
    const auto column = beginColumn();
    column.layout->setContentsMargins(BoxIndent, 0, 0, 0);
    std::vector<QCheckBox*> boxes;
    for (int input = 0; input < count; ++input) {
        // The texts must have consecutive ids, in the order of the inputs.
        QCheckBox* box = boxes.emplace_back(addCheckBox(firstText + input, hint));
        box->setChecked(WaveSelection[firstSource + input].Selected);
        // Connected after the tick is set: updateControls() needs the Start button, which finish()
        // adds later.
        onEvent(box, &QCheckBox::toggled, [this] { updateControls(); });
        m_allBoxes.push_back(box);
    }
    return boxes;
}

void WaveSourceDialog::finish(int trendPlotCount, RangeMode mode)
{
    {
        const auto group = beginGroup({}, Text::WaveSelTrendGroupHint);
        FrTrendPlot = group.group;
        FrTrendPlot->setEnabled(!WaveSelActiveOnly);
        addMode(RangeMode::TrendPlot, addOption(Text::WaveSelTrendPlots, Text::WaveSelTrendPlotsHint));
        ChTpChannel = addSourceBoxes(TrendSource, trendPlotCount, Text::WaveSelTrendA, Text::WaveSelTrendHint);
    }
    addButtons(Start | Cancel | Help);

    // Connected before the mode is checked below, because that check is what first runs
    // updateControls() and brings boxes and Start into line. The input controls must therefore
    // exist before finish() is called.
    onEvent(OpRange, &QButtonGroup::idToggled, [this] { updateControls(); });
    // With the other groups disabled, only the current mode can be used. It is also written to the
    // first item, replacing a mode left there by an earlier choice.
    if (WaveSelActiveOnly)
        mode = WaveSelection.front().Kind = RangeMode::Current;
    OpRange->button(static_cast<int>(mode))->setChecked(true);
}

void WaveSourceDialog::storeSources(std::span<QCheckBox* const> inputs, SelectionItem request) const
{
    for (int input = 0; input < MaxInputs; ++input) {
        // The request is a copy that serves as the pattern: each input gets the same frames and
        // mode, and only Selected differs. Trend plots always take the code for the current frame
        // at both ends.
        request.Selected = isOn(inputs, input);
        WaveSelection[InputSource + input] = request;
        WaveSelection[TrendSource + input] = {isOn(ChTpChannel, input), CurrentFrameCode, CurrentFrameCode};
    }
}

void WaveSourceDialog::updateControls()
{
    enableSources();
    BtOk->setEnabled(selectedCount() > 0);
}

FmWvSel55x::FmWvSel55x()
{
    constexpr int Inputs = 2;
    // Frames and mode are taken from the first item alone, which is enough because storeSources()
    // gives the inputs the same ones.
    const SelectionItem& previous = WaveSelection.front();
    {
        const auto group = beginGroup({}, Text::WaveSelInputGroupHint);
        FrInputs = group.group;
        addMode(RangeMode::Current, addOption(Text::WaveSelActive, Text::WaveSelActiveHint));
        ChChannel = addSourceBoxes(InputSource, Inputs, Text::WaveSelInputA, Text::WaveSelInputHint);
    }
    {
        const auto group = beginGroup({}, Text::WaveSelReplayGroupHint);
        FrReplay = group.group;
        FrReplay->setEnabled(!WaveSelActiveOnly);
        addMode(RangeMode::AllFrames, addOption(Text::WaveSelAllFrames, Text::WaveSelAllFramesHint));
        Range.build(*this,
                    {Text::WaveSelRange, Text::WaveSelRangeHint, Text::WaveSelTo, Text::WaveSelFirstFrame,
                     Text::WaveSelBadFrame},
                    previous.From, previous.To);
        addMode(RangeMode::FromTo, Range.Option);
        ChRpChannel = addSourceBoxes(InputSource, Inputs, Text::WaveSelInputA, Text::WaveSelInputHint);
    }
    finish(Inputs, previous.Kind);
    setDesignSize(6225, 5385);
}

bool FmWvSel55x::replayChosen() const
{
    return mode() == RangeMode::AllFrames || mode() == RangeMode::FromTo;
}

void FmWvSel55x::enableSources()
{
    // The dialog has two sets of boxes for the same inputs, one for the current waveforms and one
    // for replay. At most one set is enabled at a time.
    enableBoxes(ChChannel, mode() == RangeMode::Current);
    enableBoxes(ChRpChannel, replayChosen());
    enableBoxes(ChTpChannel, mode() == RangeMode::TrendPlot);
    Range.CbFrom->setEnabled(replayChosen());
    Range.CbTo->setEnabled(replayChosen());
}

bool FmWvSel55x::store()
{
    // The range is validated only if replay frames are wanted, so a bad frame number doesn't block
    // the other modes. Returning false keeps the dialog open for a correction.
    if (!MultTrAskMany(TransferKind::Waveform, selectedCount()) || (replayChosen() && !Range.validate()))
        return false;
    // Both sets of boxes lead to the same input items, so the mode decides which is read. In trend
    // plot mode the input boxes are disabled, and ChkIsOn() doesn't count those.
    storeSources(replayChosen() ? ChRpChannel : ChChannel, {.From = Range.from(), .To = Range.to(), .Kind = mode()});
    return true;
}

FmWvSel7xx::FmWvSel7xx()
{
    {
        const auto group = beginGroup({}, Text::WaveSelInputGroupHint);
        FrInputs = group.group;
        addMode(RangeMode::Current, addOption(Text::TransferWaveforms, Text::WaveSelActiveHint));
        CbWvSel = addMemoryList(Text::WaveSelActive, Text::WaveSelMemoryHint);
        ChChannel = addSourceBoxes(InputSource, MaxInputs, Text::WaveSelInputA, Text::WaveSelInputHint);
    }
    finish(MaxInputs, RangeMode::Current);
    setDesignSize(6225, 5625);
    // Comes after finish(), which may already have disabled the list; entries can still be added.
    fillMemoryList();
}

void FmWvSel7xx::fillMemoryList()
{
    for (int memory = 0; const MemoryListEntry& entry : SuRdListFrom(0, ModelCaps.SetupCount - 1)) {
        if (entry.Used && memory == 0)
            CbWvSel->addItem(LangText(Text::WaveActiveCaption) + ' ' + platform::toScreen(entry.Name), memory);
        else if (entry.Used)
            CbWvSel->addItem(MemoryEntryText(Text::CsvKindSingle, memory, entry), memory);
        // Counts memories that are not in use too, so the data of an entry is its memory number:
        // with 0 and 2 in use, the entries carry 0 and 2.
        ++memory;
    }
    CbWvSel->setCurrentIndex(CbWvSel->findData(0));
}

void FmWvSel7xx::enableSources()
{
    CbWvSel->setEnabled(mode() == RangeMode::Current);
    enableBoxes(ChChannel, mode() == RangeMode::Current, InsInputCount(ConnectedType));
    // The whole 540 series plots four readings, however many inputs it has.
    enableBoxes(ChTpChannel, mode() == RangeMode::TrendPlot, InsIs540(ConnectedType) ? MaxInputs : 2);
}

bool FmWvSel7xx::recallChosenMemory() const
{
    // Instruments have always been asked this before a recall, although the answer is of no use.
    InsQueryReplayPos();

    // The list is disabled in trend plot mode. That counts as memory 0, the active one, which
    // needs no recall.
    const int memory = CbWvSel->isEnabled() ? CbWvSel->currentData().toInt() : 0;
    if (memory == 0 || InsRecallSetup(SuInstrumentMemory(memory), false) == ResultCode::Ok)
        return true;
    InsReportError();
    return false;
}

bool FmWvSel7xx::store()
{
    // Asked before the recall, so a refusal leaves the instrument's setup alone and the dialog
    // open.
    if (!MultTrAskMany(TransferKind::Waveform, selectedCount()))
        return false;
    if (!FieldShowsEntry(*CbWvSel) || !recallChosenMemory()) {
        // Closes the dialog as cancelled by itself. The false that follows keeps onAccept() from
        // accepting it as well, and WaveSelection stays as it was.
        DlgClose(*this, DialogResult::Cancelled);
        return false;
    }
    storeSources(ChChannel, {});
    return true;
}
