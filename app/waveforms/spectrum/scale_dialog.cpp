/*
 * Edits the spectrum's view in place and redraws the window after each change. For each box,
 * `m_shown` holds the text that stands for the value in effect, so a box with another text has an
 * edit waiting. `applyEdits` sends waiting edits through `apply` and `set` to the setters, and
 * `fill` then shows the result. This happens when the focus leaves a box, before a radio button
 * takes effect and before the dialog is accepted. Copies made in the constructor let Cancel
 * restore the earlier state.
 */
#include "app/waveforms/spectrum/scale_dialog.h"

#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/services/messages.h"
#include "app/services/settings.h"
#include "app/waveforms/spectrum/bar_range.h"
#include "app/waveforms/spectrum/compute.h"
#include "app/waveforms/spectrum/drawing.h"
#include "app/waveforms/spectrum/setters.h"
#include "app/waveforms/spectrum/settings.h"
#include "app/waveforms/spectrum/texts.h"
#include "app/waveforms/spectrum/y_axis.h"
#include "platform/numbers.h"
#include "texts/spectrum.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int LongestMaximum = 9;
constexpr int LongestFrequency = 7;

// Limits the characters, not their order: "1-2" can still be typed, and `apply` decides whether
// the text is a number.
void AllowTyping(QLineEdit& box, bool digitsOnly)
{
    const std::string others = digitsOnly ? std::string() : std::string{'+', '-', IniThousandSep(), IniDecimalSep()};
    // Escaped, because separators and signs such as '-' could have a meaning of their own inside
    // the brackets.
    const QRegularExpression allowed("[0-9" + QRegularExpression::escape(platform::toScreen(others)) + "]*");
    // `setValidator` does not delete the one it replaces, and `fillRange` comes here at each
    // refresh, so old ones would pile up until the box is destroyed.
    delete box.validator();
    box.setValidator(new QRegularExpressionValidator(allowed, &box));
}

ValueText BarText(int bar)
{
    return {std::to_string(bar), {}};
}

}  // namespace

void SpCmdScaleDialog(int window)
{
    const SpError error = SpRecords(window).Data.ErrorCode;
    if (error == SpError::None || error == SpError::NoFundamental || error == SpError::TooManyPeriods)
        DlgShow<FmSpScale>(window);
    else
        SpShowError(window);
}

// The copies are taken before any control exists, so they hold the state from before the first
// change. `fill` comes after the three groups because it uses the controls of all of them.
FmSpScale::FmSpScale(int window)
    : Dialog(Text::SpScaleCaption),
      m_window(window),
      m_spectrum(SpRecords(window)),
      m_saved(m_spectrum),
      m_savedDefaults(SpViewDefaults)
{
    addYAxisGroup();
    addXAxisGroup();
    addSpectrumGroup();
    addStandardButton(Ok, Text::SpScaleOk);
    addButtons(Cancel | Help);
    fill();
}

void FmSpScale::addYAxisGroup()
{
    const auto group = beginGroup(Text::SpScaleYAxis, Text::SpScaleYAxisHint);
    FrYAxis = group.group;
    // In the order of `SpYMode`: the index is cast to the mode here, and `fill` checks the button
    // at the mode's index.
    constexpr TextId Modes[] = {Text::SpScalePercent, Text::SpScaleDecibel, Text::SpScaleRms, Text::SpScalePeak};
    static_assert(std::size(Modes) == std::tuple_size_v<decltype(OpYMax)>, "a button for each y mode");
    for (std::size_t i = 0; i < OpYMax.size(); ++i)
        OpYMax[i] = addChoice(Modes[i], Text::SpScaleYAxisHint,
                              [this, i] { return SpScaleSetYMode(m_spectrum, static_cast<SpYMode>(i)); });

    LbYMax = make<QLabel>(Text::SpScaleYMaxLabel);
    TbYMax = make<QLineEdit>(Text::SpScaleYMaxBox, Text::SpScaleYMaxHint);
    LbYMaxUnit = make<QLabel>(Text::SpScaleYMaxUnit);
    addField(addGrid(), LbYMax, TbYMax, LbYMaxUnit);
    // Has to follow `addField`, which gives every box the shorter limit for frequencies.
    TbYMax->setMaxLength(LongestMaximum);
}

void FmSpScale::addXAxisGroup()
{
    const auto group = beginGroup(Text::SpScaleXAxis, Text::SpScaleXAxisHint);
    FrXAxis = group.group;
    // Made by `to_array`, so that a mode without its button is a type that does not fit.
    OpXScale = std::to_array({addChoice(Text::SpScaleByNumber, Text::SpScaleByNumberHint,
                                        [this] { return SpScaleSetXMode(m_spectrum, SpXMode::BarNumber); }),
                              addChoice(Text::SpScaleByFrequency, Text::SpScaleByFrequencyHint,
                                        [this] { return SpScaleSetXMode(m_spectrum, SpXMode::Frequency); })});

    QGridLayout& grid = addGrid();
    LbFirstComp = make<QLabel>(Text::SpScaleFirstFreqLabel);
    TbFirstComp = make<QLineEdit>(Text::SpScaleFirstBox);
    LbFirstUnit = make<QLabel>(Text::SpScaleFirstUnit);
    addField(grid, LbFirstComp, TbFirstComp, LbFirstUnit);
    LbLastComp = make<QLabel>(Text::SpScaleLastFreqLabel);
    TbLastComp = make<QLineEdit>(Text::SpScaleLastBox);
    LbLastUnit = make<QLabel>(Text::SpScaleLastUnit);
    addField(grid, LbLastComp, TbLastComp, LbLastUnit);
    // The labels of the frequency axis are the longer ones.
    grid.setColumnMinimumWidth(0, std::max(LbFirstComp->sizeHint().width(), LbLastComp->sizeHint().width()));
}

void FmSpScale::addSpectrumGroup()
{
    const auto group = beginGroup(Text::SpScaleLines, Text::SpScaleLinesHint);
    FrDispFreq = group.group;
    OpSpecType = {addChoice(Text::SpScaleAllLines, Text::SpScaleAllLinesHint,
                            [this] { return SpScaleSetType(m_spectrum, false); }),
                  addChoice(Text::SpScaleHarmonics, Text::SpScaleHarmonicsHint,
                            [this] { return SpScaleSetType(m_spectrum, true); })};

    LbFundFreq = make<QLabel>(Text::SpScaleFundamentalLabel);
    TbFundFreq = make<QLineEdit>(Text::SpScaleFundamentalBox, Text::SpScaleFundamentalHint);
    LbFundFreqUnit = make<QLabel>(Text::SpScaleFundamentalUnit);
    addField(addGrid(), LbFundFreq, TbFundFreq, LbFundFreqUnit);
}

QRadioButton* FmSpScale::addChoice(TextId text, TextId hint, std::function<ScaleResult()> choose)
{
    QRadioButton* option = addOption(text, hint);
    // `clicked` comes from the user and not from `setChecked`, so `fill` can mark the buttons
    // without setting off a choice.
    onEvent(option, &QRadioButton::clicked, [this, choose = std::move(choose)] {
        // Waiting edits go first, while the boxes still have the units and the meaning in which
        // they were typed. If one is refused, the choice is dropped.
        if (applyEdits() && choose() == ScaleResult::Changed)
            SpDraw(m_window, true);
        // Also needed when nothing changed: the click has already moved the mark, and this puts it
        // back on the mode in effect.
        fill();
    });
    return option;
}

QGridLayout& FmSpScale::addGrid()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    // Room for a long unit, so that the column does not become narrower with a shorter one.
    grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance("mVArms"));
    section().addLayout(grid);
    return *grid;
}

void FmSpScale::addField(QGridLayout& grid, QLabel* label, QLineEdit* box, QLabel* unit)
{
    // Each field adds three widgets, so a grid that holds 3 of them continues in row 1.
    const int row = grid.count() / 3;
    grid.addWidget(label, row, 0);
    grid.addWidget(box, row, 1);
    grid.addWidget(unit, row, 2);
    label->setBuddy(box);
    box->setMaxLength(LongestFrequency);
    box->setAlignment(Qt::AlignRight);
    // Room for 11 digits, two more than the longest text, and the same width for all boxes.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(LongestMaximum + 2, '0')));
    box->installEventFilter(this);
    // A start for every box; `fillRange` replaces it for the two range boxes according to the x
    // mode.
    AllowTyping(*box, false);
    // Matches the empty text of the new box, so that the first `fill` does not take it for an edit
    // and leave it blank.
    m_shown[box] = {};
}

void FmSpScale::fill()
{
    const SpViewRecord& view = m_spectrum.View;
    // After an error the fundamental must remain open to change. Its box shares a group with the
    // two type buttons, so these are disabled singly and not through their group.
    for (QWidget* control : std::initializer_list<QWidget*>{FrYAxis, FrXAxis, OpSpecType[0], OpSpecType[1]})
        control->setEnabled(!m_spectrum.failed());
    OpYMax.at(static_cast<int>(view.YMode))->setChecked(true);
    OpXScale.at(static_cast<int>(view.XMode))->setChecked(true);
    OpSpecType[view.SpectrumType ? 1 : 0]->setChecked(true);

    showValue(*TbYMax, *LbYMaxUnit, SpScaleYText(m_spectrum, SpScaleYMax(m_spectrum), YTextForm::Axis));
    showValue(*TbFundFreq, *LbFundFreqUnit, SpScaleFreqText(m_spectrum, SpScaleFundamental(m_spectrum)));
    fillRange();
}

void FmSpScale::fillRange()
{
    // The text and the hint for bar numbers follow those for frequencies.
    const int variant = byFrequency() ? 0 : 1;
    bind(*LbFirstComp, Text::SpScaleFirstFreqLabel + variant, {});
    bind(*LbLastComp, Text::SpScaleLastFreqLabel + variant, {});
    HlpAttach(*TbFirstComp, Text::SpScaleFirstBox, Text::SpScaleFirstFreqHint + variant);
    HlpAttach(*TbLastComp, Text::SpScaleLastBox, Text::SpScaleLastFreqHint + variant);
    // Bar numbers are typed with digits alone; frequencies may have signs and separators.
    AllowTyping(*TbFirstComp, !byFrequency());
    AllowTyping(*TbLastComp, !byFrequency());

    showValue(*TbFirstComp, *LbFirstUnit,
              byFrequency() ? SpScaleFreqText(m_spectrum, SpScaleFirstFreqShown(m_spectrum))
                            : BarText(SpScaleFirstBar(m_spectrum)));
    showValue(*TbLastComp, *LbLastUnit,
              byFrequency() ? SpScaleFreqText(m_spectrum, SpScaleLastFreqShown(m_spectrum))
                            : BarText(SpScaleLastBar(m_spectrum)));
}

void FmSpScale::showValue(QLineEdit& box, QLabel& unit, const ValueText& value)
{
    unit.setText(platform::toScreen(value.Unit));
    // A text that has been refused stays, to be corrected.
    if (box.text() != m_shown[&box])
        return;
    box.setText(m_spectrum.failed() ? QString() : platform::toScreen(value.Number));
    // Read back from the box, which cuts a text at its maximum length. If the uncut text were
    // stored, the box would seem to hold an edit.
    m_shown[&box] = box.text();
    if (box.hasFocus())
        TxtSelectAll(box);
}

bool FmSpScale::applyEdits()
{
    // A message or a redraw during `apply` can move the focus and lead here again through
    // `eventFilter`. The inner call returns false, so its caller goes no further, and the rollback
    // clears the flag however the outer call ends.
    if (m_applying)
        return false;
    const QScopedValueRollback applying(m_applying, true);
    for (QLineEdit* box : {TbYMax, TbFirstComp, TbLastComp, TbFundFreq}) {
        if (box->text() == m_shown[box])
            continue;
        const bool accepted = apply(*box);
        // A refused text is not recorded, so it still differs and is tried again next time. The
        // entry is read after `apply`, which may have cleared it.
        m_shown[box] = accepted ? box->text() : m_shown[box];
        // Puts the accepted value into its usual form and refreshes the fields that depend on it.
        // Edits still waiting in other boxes are left alone.
        fill();
        if (!accepted) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

bool FmSpScale::apply(QLineEdit& box)
{
    const std::optional<double> typed = StrParseScaleValue(platform::fromScreen(box.text()), {}, false);
    // A text that is no number is handled like a value out of range and gets the same message.
    const ScaleResult result = typed ? set(box, *typed) : ScaleResult::OutOfRange;
    if (result == ScaleResult::OutOfRange) {
        const Range range = rangeOf(box);
        // The unit is given once, after the upper limit: 0 and 50 kHz arrive as "0" and "50 kHz".
        // Bar numbers have no unit, and so no blank after them.
        MsgShowId2(range.message, range.low.Number,
                   range.high.Number + (range.high.Unit.empty() ? "" : " ") + range.high.Unit);
        return false;
    }
    if (result == ScaleResult::Changed)
        SpDraw(m_window, true);
    if (!m_spectrum.failed())
        return true;
    // No fundamental is in effect any more, so even the one from before has to be applied when it is typed again.
    m_shown[&box].clear();
    SpShowError(m_window);
    return false;
}

ScaleResult FmSpScale::set(const QLineEdit& box, double typed)
{
    // Boxes show values in the unit beside them, while the setters take them without a prefix: 2.5
    // typed with an exponent of 3 is passed on as 2500.
    if (&box == TbYMax)
        return SpScaleSetYMax(m_spectrum, typed * std::pow(10.0, SpScaleYPrefixExp(m_spectrum)));
    const double frequency = typed * std::pow(10.0, SpFreqFormat(m_spectrum).Exponent);
    if (&box == TbFundFreq)
        return SpScaleSetFundamental(m_spectrum, frequency);
    const bool first = &box == TbFirstComp;
    if (byFrequency())
        return (first ? SpScaleSetFirstFreq : SpScaleSetLastFreq)(m_spectrum, frequency);
    return (first ? SpScaleSetFirstBar : SpScaleSetLastBar)(m_spectrum, platform::roundToInt(typed));
}

// Serves the message alone; the setters decide for themselves what they refuse. The limits are put
// in the same form as the boxes, so the user can type them as they read them.
FmSpScale::Range FmSpScale::rangeOf(const QLineEdit& box) const
{
    const Spectrum& spectrum = m_spectrum;
    const auto frequencies = [&](TextId message, double low, double high) {
        return Range{message, SpScaleFreqText(spectrum, low), SpScaleFreqText(spectrum, high)};
    };
    if (&box == TbYMax) {
        return {Text::SpBadYMax, SpScaleYText(spectrum, SpScaleYLower(spectrum), YTextForm::Axis),
                SpScaleYText(spectrum, SpScaleYUpper(spectrum), YTextForm::Axis)};
    }
    if (&box == TbFundFreq)
        return frequencies(Text::SpBadFundamental, 0, SpNyquist(spectrum.Data));
    if (&box == TbFirstComp) {
        return byFrequency() ? frequencies(Text::SpBadFrequency, 0, SpScaleLastFreqShown(spectrum))
                             : Range{Text::SpBadBar, BarText(0), BarText(SpScaleLastShown(spectrum))};
    }
    // Each end of the range is bounded by the other: with bar 3 shown first, the message for the
    // last bar names 3 and `SpScaleMaxBar`.
    return byFrequency() ? frequencies(Text::SpBadFrequency, SpScaleFirstFreqShown(spectrum),
                                       SpScaleBarFreq(spectrum, SpScaleMaxBar))
                         : Range{Text::SpBadBar, BarText(SpScaleFirstShown(spectrum)), BarText(SpScaleMaxBar)};
}

void FmSpScale::onAccept()
{
    // With a refused text the dialog stays open, and the focus is in the box concerned.
    if (applyEdits())
        Dialog::onAccept();
}

void FmSpScale::onCancel()
{
    // Restored in any case, even if the window's own view is back at its old values.
    SpViewDefaults = m_savedDefaults;
    // Puts the saved view back and compares it with the one it replaces; if they are equal, there
    // is nothing to draw.
    if (const SpViewRecord changed = std::exchange(m_spectrum.View, m_saved.View); changed != m_saved.View) {
        m_spectrum.Layout = m_saved.Layout;
        // The spectrum data are not taken from the copy but calculated again, and only if the
        // fixed fundamental differs. This must come before the drawing, which shows them.
        if (changed.FixedFundamental != m_saved.View.FixedFundamental)
            SpCalcWindow(m_window);
        SpDraw(m_window, true);
    }
    Dialog::onCancel();
}

bool FmSpScale::eventFilter(QObject* watched, QEvent* event)
{
    // Both wait until the focus has settled: a click would undo the selection, and a message would upset the click.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // With the box as its context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus())
                TxtSelectAll(*box);
        });
    } else if (box && event->type() == QEvent::FocusOut) {
        QTimer::singleShot(0, this, [this, box] {
            // `focusWidget` names the dialog's own focus child, so changing to another window
            // applies nothing. Nor does a move to Cancel, where a refused text would only bring up
            // a message about an edit that is being given up.
            if (!closing() && focusWidget() != box && focusWidget() != BtCancel)
                Guarded("FmSpScale", [this] { applyEdits(); });
        });
    }
    // The event goes on in either case, as the box needs it for its own handling of the focus.
    return Dialog::eventFilter(watched, event);
}
