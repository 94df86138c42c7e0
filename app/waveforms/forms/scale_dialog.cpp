/*
 * Edits the y scale of one trace and the x scale of its window through four fields and three
 * buttons. A field reports its text through OnApply, ScaleValueSet writes it to the trace table
 * and draws, and showScales then reads all fields back from the table. The dialog itself keeps
 * only the record as it was on opening, from which Cancel restores. A refused text blocks the
 * fields, the buttons and OK until its message has been shown from the event loop.
 */
#include "app/waveforms/forms/scale_dialog.h"

#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "texts/waveforms.h"

#include <QApplication>
#include <QGridLayout>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr std::array AllValues = {ScaleValue::YPerDiv, ScaleValue::YCentre, ScaleValue::XPerDiv, ScaleValue::XStart};
// The count comes from the last enumerator, so a value added before XStart but not listed here
// stops the build.
static_assert(AllValues.size() == ScaleValueCount);

enum GridColumn { LabelColumn, FieldColumn, ButtonColumn };

bool isPerDivision(ScaleValue value)
{
    return value == ScaleValue::YPerDiv || value == ScaleValue::XPerDiv;
}

/// Returns whether that is a change.
template <typename Field>
bool restore(TraceRecord& record, const TraceRecord& saved, Field field)
{
    // The saved value is written in either case, and the old one that exchange returns is then
    // compared. With 2 in the table and 5 saved, the table gets 5 and the result is true.
    return std::exchange(record.*field, saved.*field) != saved.*field;
}

}  // namespace

// The record is copied before any field exists, so nothing the dialog does can reach the values
// that Cancel needs.
FmWvScale::FmWvScale(int trace) : Dialog(Text::WaveScaleCaption), m_trace(trace), m_traceAtOpen(TraceTable[trace])
{
    QGridLayout& yAxis = addAxisGroup(Text::WaveScaleYAxis, Text::WaveScaleYAxisHint);
    CbYScale = addField(yAxis, ScaleValue::YPerDiv, Text::WaveScaleYDivLabel, Text::WaveScaleYDiv);
    CbYat50 = addField(yAxis, ScaleValue::YCentre, Text::WaveScaleYCentreLabel, Text::WaveScaleYCentre);
    BtYDefault = addScaleButton(yAxis, 0, Text::WaveScaleYDefault, Text::WaveScaleYDefaultHint,
                                [trace] { WavScaleYDefault(trace, true); });

    QGridLayout& xAxis = addAxisGroup(Text::WaveScaleXAxis, Text::WaveScaleXAxisHint);
    CbXScale = addField(xAxis, ScaleValue::XPerDiv, Text::WaveScaleXDivLabel, Text::WaveScaleXDiv);
    CbXat0 = addField(xAxis, ScaleValue::XStart, Text::WaveScaleXStartLabel, Text::WaveScaleXStart);
    BtXDefault = addScaleButton(xAxis, 0, Text::WaveScaleXDefault, Text::WaveScaleXDefaultHint,
                                [trace] { WavScaleXDefault(trace, true); });
    BtAllPoints = addScaleButton(xAxis, 1, Text::WaveScaleAllPoints, Text::WaveScaleAllPointsHint,
                                 [trace] { WavScaleFit(TraceTable[trace].Window, true); });
    addStandardButton(Ok, Text::WaveScaleOk);
    addButtons(Cancel | Help);
    setDesignSize(5580, 3120);

    // The columns of the two groups line up.
    int labelWidth = 0;
    // Each grid would otherwise size its label column by its own two labels only.
    for (const Entry& each : m_entries)
        labelWidth = std::max(labelWidth, each.Label->sizeHint().width());
    for (QGridLayout* grid : {&yAxis, &xAxis}) {
        grid->setColumnMinimumWidth(LabelColumn, labelWidth);
        grid->setColumnMinimumWidth(ButtonColumn,
                                    std::max(BtAllPoints->sizeHint().width(), BtYDefault->sizeHint().width()));
    }

    // The lists come first, because setEntries only preserves the text of a field; showScales then
    // writes the present values.
    for (const ScaleValue value : AllValues)
        fillList(value);
    showScales();
}

// A field that loses the focus while the base class destroys it would otherwise call
// onFieldApplied, which reads m_entries after their end.
FmWvScale::~FmWvScale()
{
    // The fields outlive this part of the dialog, and lose the focus when they go.
    for (const Entry& each : m_entries)
        each.Field->OnApply = [](ScaleField::Cause) {};
}

QGridLayout& FmWvScale::addAxisGroup(TextId caption, TextId hint)
{
    const auto group = beginGroup(caption, hint);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(FieldColumn, 1);
    section().addLayout(grid);
    return *grid;
}

ScaleField* FmWvScale::addField(QGridLayout& grid, ScaleValue value, TextId label, TextId context)
{
    // The entry must be stored before anything is filled or shown, since the other methods find
    // the field through entry(value). The value per division goes to row 0 and the place to row 1
    // of its group.
    Entry& made = entry(value) = {make<ScaleField>(context), make<QLabel>(label)};
    const int row = isPerDivision(value) ? 0 : 1;
    grid.addWidget(made.Label, row, LabelColumn);
    grid.addWidget(made.Field, row, FieldColumn);
    made.Label->setBuddy(made.Field);
    made.Field->setAllowed(ScaleValueAllowed(value, m_trace));
    made.Field->OnApply = [this, value](ScaleField::Cause cause) { onFieldApplied(value, cause); };
    made.Field->OnRevert = [this] { showScales(); };
    return made.Field;
}

QPushButton* FmWvScale::addScaleButton(QGridLayout& grid, int row, TextId text, TextId hint,
                                       std::function<void()> change)
{
    auto* button = make<QPushButton>(text, hint);
    // Enter can press an auto-default button of a Qt dialog, and would then change a scale instead
    // of accepting the dialog.
    button->setAutoDefault(false);
    grid.addWidget(button, row, ButtonColumn);
    onEvent(button, &QPushButton::clicked, [this, change = std::move(change)] {
        // The click may itself have taken the focus from a field with a refused text. Its message
        // is then still pending, and the scale must not change beneath it.
        if (m_rangeMessageShowing)
            return;
        change();
        // Places are multiples of the value per division, so both lists of places are out of date
        // after a button has changed a scale.
        fillList(ScaleValue::YCentre);
        fillList(ScaleValue::XStart);
        showScales();
    });
    return button;
}

void FmWvScale::onFieldApplied(ScaleValue value, ScaleField::Cause cause)
{
    // The focus has already moved when the field reports its loss, so the new holder can be asked.
    // Without this, a bad text would bring up the range message on the way to Cancel. The call of
    // apply stands last in the condition below because it changes the scale.
    const bool leftForCancel = cause == ScaleField::Cause::FocusLost && QApplication::focusWidget() == BtCancel;
    if (m_rangeMessageShowing || closing() || leftForCancel || !apply(value))
        return;

    // A list of places follows its scale, and when it is cut, the present place.
    if (isPerDivision(value))
        fillList(value == ScaleValue::XPerDiv ? ScaleValue::XStart : ScaleValue::YCentre);
    else if (!entry(value).ListComplete && cause != ScaleField::Cause::Keyboard)
        fillList(value);
    showScales();
}

/// A text that was left as it is shows a rounded value, which must not replace the exact one.
bool FmWvScale::apply(ScaleValue value)
{
    // If an exact 1/3 is shown as 0.333, leaving the field untouched finds equal texts and returns
    // before ScaleValueSet could store 0.333. Only OutOfRange counts as a refusal; the text then
    // stays in the field to be corrected.
    const std::string text = entry(value).Field->text();
    if (text == ScaleValueText(value, m_trace) || ScaleValueSet(value, m_trace, text) != ScaleResult::OutOfRange)
        return true;
    refuse(value);
    return false;
}

/// The message waits until the click or the change of focus that led to it has been delivered.
void FmWvScale::refuse(ScaleValue value)
{
    m_rangeMessageShowing = true;
    QTimer::singleShot(0, this, [this, value] {
        if (closing())
            return;
        Guarded("FmWvScale", [&] { ScaleValueShowRange(value, m_trace); });
        // Tab as the reason makes the line edit select its text, so typing replaces the refused
        // one. The flag is cleared only afterwards: the field that loses the focus here reports
        // it, and onFieldApplied must ignore that.
        entry(value).Field->setFocus(Qt::TabFocusReason);
        m_rangeMessageShowing = false;
    });
}

void FmWvScale::fillList(ScaleValue value)
{
    const ScaleChoices choices = ScaleValueChoices(value, m_trace);
    entry(value).Field->setEntries(choices.Entries);
    entry(value).ListComplete = choices.Complete;
}

void FmWvScale::showScales()
{
    for (const ScaleValue value : AllValues)
        entry(value).Field->showText(ScaleValueText(value, m_trace));
    BtYDefault->setEnabled(!WavScaleYIsDefault(m_trace));
    BtXDefault->setEnabled(!WavScaleXIsDefault(m_traceAtOpen.Window));
    BtAllPoints->setEnabled(!WavScaleAllFit(m_traceAtOpen.Window));
}

/// Enter does not take the focus out of a field, so its text may still have to be applied.
void FmWvScale::onAccept()
{
    // A field without the focus has already reported its text on losing it, so only the focused
    // one is applied. The first refusal ends the search and keeps the dialog open.
    const auto isSettled = [this](ScaleValue value) { return focusWidget() != entry(value).Field || apply(value); };
    if (!m_rangeMessageShowing && std::ranges::all_of(AllValues, isSettled))
        Dialog::onAccept();
}

// The y scale goes back for this trace alone, but the x scale for all traces of the window, since
// they share it; the one saved record serves them all. The results are joined with |= because ||
// would skip the remaining restores after the first change.
void FmWvScale::onCancel()
{
    bool changed = restore(TraceTable[m_trace], m_traceAtOpen, &TraceRecord::YPerDiv);
    changed |= restore(TraceTable[m_trace], m_traceAtOpen, &TraceRecord::YCentre);
    for (const int trace : WvTraces(m_traceAtOpen.Window)) {
        changed |= restore(TraceTable[trace], m_traceAtOpen, &TraceRecord::XPerDiv);
        changed |= restore(TraceTable[trace], m_traceAtOpen, &TraceRecord::XStart);
        changed |= restore(TraceTable[trace], m_traceAtOpen, &TraceRecord::FitPending);
    }
    if (changed)
        WinDraw(m_traceAtOpen.Window, true);
    Dialog::onCancel();
}

void WavScaleDialog(int window)
{
    if (const int trace = WavActiveTrace(window); WvShownCurve(trace))
        DlgShow<FmWvScale>(trace);
}
