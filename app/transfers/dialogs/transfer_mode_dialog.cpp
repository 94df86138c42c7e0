/*
 * Edits the repeat settings of a transfer in a working copy that holds a set for each kind.
 * showKind() loads the set of the current kind into the controls, and readControls() takes them
 * back before the kind changes or the dialog finishes. Start and Close both go through finish(),
 * which checks the numbers, stores the whole table and differs only in the result. Texts that
 * depend on the kind are registered with worded() and filled in by showKind().
 */
#include "app/transfers/dialogs/transfer_mode_dialog.h"

#include "app/link/models.h"
#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/transfers/dialogs/fields.h"
#include "platform/numbers.h"
#include "texts/common.h"
#include "texts/link_dialogs.h"

#include <QRegularExpressionValidator>

#include <optional>

namespace {

constexpr QSize PictureSize{32, 24};

/// From the texts for screens to those of each kind.
constexpr int WordingOffsets[] = {0, 25, 48};
// The kind's value is the index into the offsets, so a kind without an entry would read past the
// end.
static_assert(std::size(WordingOffsets) == RepeatingKinds, "the texts of each kind that repeats");

int wordingOffset(TransferKind kind)
{
    return WordingOffsets[static_cast<int>(kind)];
}

std::optional<int> numberWithin(const QLineEdit& box, int least, int most)
{
    // Rounds before comparing, so the limits, both inclusive, apply to the whole number that is
    // stored.
    const int number = platform::roundToInt(FieldNumber(box));
    return number >= least && number <= most ? std::optional(number) : std::nullopt;
}

template <typename Value>
QAbstractButton& option(const QButtonGroup& options, Value value)
{
    // QButtonGroup::button() gives null for an id that was not added, so the group must already
    // hold a button for this value.
    return *options.button(static_cast<int>(value));
}

}  // namespace

FmMultTrans::FmMultTrans(TransferKind kind)
    : Dialog(Text::TransferDialog),
      OpTrans(new QButtonGroup(this)),
      OpAcqMode(new QButtonGroup(this)),
      OpDispMode(new QButtonGroup(this)),
      OpMultiple(new QButtonGroup(this)),
      m_kind(kind)
{
    // For meter readings OpTrans stays empty. Code that asks it for a button has to rule out that
    // kind first.
    if (kind != TransferKind::Meter)
        addKindGroup();
    addUpdateGroup();
    addResultGroup();
    {
        const auto column = beginButtonColumn();
        BtOk =
            worded(addButton({}, {}, [this] { finish(StartTransfer); }), Text::TransferStart, Text::TransferStartHint);
        BtOk->setDefault(true);
        BtClose = addButton(Text::TransferClose, Text::HintClose, [this] { finish(DialogResult::Accepted); });
    }
    addButtons(Cancel | Help);

    // Goes before connectControls(), which works out the first tab stop from the option that is
    // checked here. It also supplies the captions that were left empty above.
    showKind();
    connectControls();
}

void FmMultTrans::addKindGroup()
{
    const auto group = beginGroup(Text::TransferData, Text::TransferDataHint);
    const auto row = beginRow();
    OpTrans->addButton(addOption(Text::TransferScreens, Text::TransferScreensHint),
                       static_cast<int>(TransferKind::Screen));
    OpTrans->addButton(addOption(Text::TransferWaveforms, Text::TransferWaveformsHint),
                       static_cast<int>(TransferKind::Waveform));
    option(*OpTrans, TransferKind::Waveform).setEnabled(ModelCaps.WaveSourceCount > 0);
    option(*OpTrans, m_kind).setChecked(true);
}

void FmMultTrans::addUpdateGroup()
{
    const auto group = beginGroup({});
    worded(group.group, Text::TransferUpdate, Text::TransferUpdateHint);
    {
        const auto row = beginRow();
        // The box beside it stands in for a caption, which a screen reader cannot know.
        QRadioButton* counted = worded(addOption({}, {}), Text::TransferCounted, Text::TransferRepeatHint);
        counted->setAccessibleName(LangText(Text::TransferUpdate));
        OpAcqMode->addButton(counted, static_cast<int>(RepeatMode::Single));
        TbTimes = worded(FieldAddNumberBox(*this, {}, {}), Text::TransferCounted, Text::TransferRepeatHint);
        // Keeps out signs and decimal points but lets the box be empty. The range is left to
        // checkTimes().
        TbTimes->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
        worded(addLabel({}), Text::TransferTimes, Text::TransferRepeatHint);
        row.layout->addStretch();
    }
    OpAcqMode->addButton(worded(addOption({}, {}), Text::TransferContinuous, Text::TransferRepeatHint),
                         static_cast<int>(RepeatMode::Continuous));

    const auto row = beginRow();
    QLabel* label = worded(addLabel({}), Text::TransferInterval, Text::TransferIntervalHint);
    TbInterval = worded(FieldAddNumberBox(*this, {}, {}), Text::TransferIntervalBox, Text::TransferIntervalHint);
    label->setBuddy(TbInterval);
    worded(addLabel({}), Text::TransferSeconds, Text::TransferIntervalHint);
    row.layout->addStretch();
}

void FmMultTrans::addResultGroup()
{
    const auto group = beginGroup({});
    worded(group.group, Text::TransferResult, Text::TransferResultHint);

    const auto addMode = [this](ResultMode mode, std::string_view picture, TextId text) {
        addPictureOption(*OpDispMode, static_cast<int>(mode), picture, text, Text::TransferWindowsHint);
    };
    addMode(ResultMode::Overwrite, "results/overwrite", Text::TransferOverwrite);
    addMode(ResultMode::New, "results/new", Text::TransferNew);
    addMode(ResultMode::Record, "results/record", Text::TransferRecord);
    // Hidden, not removed: the button stays in the group, so option() still finds it by its id.
    if (m_kind == TransferKind::Meter)
        option(*OpDispMode, ResultMode::Record).hide();

    add<QFrame>({})->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The ids 1 and 0 are the values of the flag Multiple, which lets option() take a bool.
    addPictureOption(*OpMultiple, 1, "results/shared", Text::TransferShared, Text::TransferSharingHint);
    addPictureOption(*OpMultiple, 0, "results/separate", Text::TransferSeparate, Text::TransferSharingHint);
}

void FmMultTrans::addPictureOption(QButtonGroup& options, int id, std::string_view picture, TextId text, TextId hint)
{
    QRadioButton* button = worded(addOption({}, {}), text, hint);
    button->setIcon(FrmIcon(picture));
    button->setIconSize(PictureSize);
    options.addButton(button, id);
}

void FmMultTrans::connectControls()
{
    onEvent(OpTrans, &QButtonGroup::idClicked, [this] {
        // The controls still show the numbers of the kind being left, so they must be read before
        // m_kind changes; otherwise they would end up in the settings of the new kind. idClicked
        // comes from clicks and not from setChecked(), so showKind() can't set this off.
        readControls();
        m_kind = static_cast<TransferKind>(OpTrans->checkedId());
        showKind();
    });

    // The option for a number of transfers has no caption: it and the box beside it act as one control.
    QAbstractButton& counted = option(*OpAcqMode, RepeatMode::Single);
    const auto updateTabStop = [this, &counted] {
        // While the transfer is continuous, Tab skips the box, but a click still reaches it and
        // thereby checks the option for a number of transfers.
        TbTimes->setFocusPolicy(counted.isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    onEvent(&counted, &QAbstractButton::toggled, updateTabStop);
    updateTabStop();
    FieldOnEnter(*this, *TbTimes, [&counted](QWidget*) { counted.setChecked(true); });
    // Focus that arrives at the option is handed on to the box. When it comes from the box, as
    // with Shift+Tab, handing it on would send it straight back and trap the user, so it moves to
    // the control before: the checked kind or, for meter readings, round to Help.
    FieldOnEnter(*this, counted, [this](QWidget* previous) {
        if (previous != TbTimes)
            TbTimes->setFocus();
        else
            (m_kind == TransferKind::Meter ? BtHelp : OpTrans->checkedButton())->setFocus();
    });

    FieldCheckOnLeave(*this, *TbTimes, [this] { return checkTimes(); });
    FieldCheckOnLeave(*this, *TbInterval, [this] { return checkInterval(); });
}

void FmMultTrans::onHelp()
{
    HlpShowContext(this, Text::TransferTopic + wordingOffset(m_kind));
}

void FmMultTrans::showKind()
{
    const int offset = wordingOffset(m_kind);
    setWindowTitle(LangText(Text::TransferCaption + offset));
    HlpSetContext(*this, Text::TransferContext + offset);
    // The list keeps the ids for screens, and the offset is added afresh each time. Switching back
    // and forth therefore never adds up: an offset of 25 gives id + 25 however often the kind has
    // changed.
    for (const auto& [control, text, hint] : m_wordings)
        bind(*control, text + offset, hint + offset);

    const TransferSettings& settings = m_settings[m_kind];
    option(*OpAcqMode, settings.AcqMode).setChecked(true);
    TbTimes->setText(QString::number(settings.AcqTimes));
    TbInterval->setText(QString::number(settings.AcqInterval));
    option(*OpDispMode, settings.NewMode).setChecked(true);

    // Screens never share a window, so neither option is on for them.
    const bool canShare = m_kind != TransferKind::Screen;
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted while both
    // options are set. If sharing is possible and Multiple is true, id 0 goes off and id 1 on; for
    // screens both go off.
    OpMultiple->setExclusive(false);
    for (const bool shared : {false, true}) {
        option(*OpMultiple, shared).setEnabled(canShare);
        option(*OpMultiple, shared).setChecked(canShare && shared == settings.Multiple);
    }
    OpMultiple->setExclusive(true);
}

void FmMultTrans::readControls()
{
    TransferSettings& settings = m_settings[m_kind];
    settings.AcqMode = static_cast<RepeatMode>(OpAcqMode->checkedId());
    // The fallback matters in continuous mode, where checkTimes() lets a bad count pass: the
    // earlier number stays. The same holds for either number when the kind is switched.
    settings.AcqTimes = numberWithin(*TbTimes, 1, MaxAcqTimes).value_or(settings.AcqTimes);
    settings.AcqInterval = numberWithin(*TbInterval, 0, MaxAcqInterval).value_or(settings.AcqInterval);
    settings.NewMode = static_cast<ResultMode>(OpDispMode->checkedId());
    // Neither option is checked for screens, and their stored flag then stays as it was.
    if (OpMultiple->checkedButton())
        settings.Multiple = option(*OpMultiple, true).isChecked();
}

bool FmMultTrans::checkTimes() const
{
    // The count matters only if that option is checked. A bad number left behind in continuous
    // mode doesn't hold the user up.
    if (!option(*OpAcqMode, RepeatMode::Single).isChecked() || numberWithin(*TbTimes, 1, MaxAcqTimes))
        return true;
    MsgShowId(Text::TransferBadTimes);
    return false;
}

bool FmMultTrans::checkInterval() const
{
    // Zero is a valid interval, unlike a count of zero.
    if (numberWithin(*TbInterval, 0, MaxAcqInterval))
        return true;
    MsgShowId(Text::TransferBadInterval);
    return false;
}

void FmMultTrans::finish(DialogResult result)
{
    // Nothing is stored until both numbers pass. A failed check has already shown its message, so
    // all that remains is to return the focus to the box, with the dialog still open.
    if (!checkTimes()) {
        FieldRefocus(*TbTimes);
    } else if (!checkInterval()) {
        FieldRefocus(*TbInterval);
    } else {
        readControls();
        // Stores the settings of every kind, including one edited before the user switched to
        // another. Until here StoredTransfers is untouched, so cancelling drops all the edits.
        StoredTransfers = m_settings;
        DlgClose(*this, result);
    }
}
