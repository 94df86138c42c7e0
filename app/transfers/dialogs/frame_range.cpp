/*
 * Fills and reads the boxes that choose a frame, and joins two of them with a radio button into
 * one row of a dialog. Each entry carries its code as item data, so texts may change with the
 * language while the codes stay. Typed text counts only after SeqComboMatch() has turned it into a
 * selected entry, which check() does on leaving a box and validate() does before the dialog stores
 * its values.
 */
#include "app/transfers/dialogs/frame_range.h"

#include "app/link/operations/selections.h"
#include "app/services/forms.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/transfers/dialogs/fields.h"

void SeqComboFill(QComboBox& box, TextId firstName)
{
    for (int code = FirstFrameCode; code <= LastFrameCode; ++code)
        box.addItem(LangText(firstName + (code - FirstFrameCode)), code);
    for (int frame = 0; frame >= OldestFrame; --frame)
        box.addItem(QString::number(frame), frame);
}

void SeqComboSelect(QComboBox& box, int code)
{
    // A code that is not listed gives index -1, which leaves the box without a selection.
    box.setCurrentIndex(box.findData(code));
}

int SeqComboValue(const QComboBox& box)
{
    // Without a selection this gives 0, which is also the code of frame 0, so match the text
    // first.
    return box.currentData().toInt();
}

bool SeqComboMatch(QComboBox& box)
{
    // The match is exact: "0" finds its entry, "00" does not.
    const int index = box.findText(box.currentText());
    if (index >= 0)
        box.setCurrentIndex(index);
    return index >= 0;
}

void FrameRangeRow::build(Dialog& dialog, const FrameRangeTexts& texts, int from, int to)
{
    m_error = texts.Error;
    const auto row = dialog.beginRow();
    Option = dialog.addOption(texts.Option, texts.Hint);
    CbFrom = addBox(dialog, texts, from);
    LbTo = dialog.addLabel(texts.To, texts.Hint);
    CbTo = addBox(dialog, texts, to);
    row.layout->addStretch();

    dialog.onEvent(Option, &QRadioButton::toggled, [this] { updateTabStops(); });
    updateTabStops();
}

bool FrameRangeRow::validate() const
{
    // Both boxes are checked before either result is used, so that two wrong entries give two
    // messages.
    const bool fromValid = check(*CbFrom);
    const bool toValid = check(*CbTo);
    if (!fromValid || !toValid)
        FieldRefocus(fromValid ? *CbTo : *CbFrom);
    return fromValid && toValid;
}

QComboBox* FrameRangeRow::addBox(Dialog& dialog, const FrameRangeTexts& texts, int code) const
{
    QComboBox* box = FieldAddComboBox(dialog, texts.Option, texts.Hint);
    SeqComboFill(*box, texts.FirstName);
    SeqComboSelect(*box, code);

    FieldOnEnter(dialog, *box, [this](QWidget*) { ChkSetValue(*Option, true); });
    FieldCheckOnLeave(dialog, *box, [this, box] { return check(*box); });
    return box;
}

bool FrameRangeRow::check(QComboBox& box) const
{
    if (SeqComboMatch(box))
        return true;
    MsgShowId(m_error);
    return false;
}

void FrameRangeRow::updateTabStops() const
{
    // With the option off, the Tab key passes over the boxes, but a click still enters them and so
    // chooses the option.
    for (QComboBox* box : {CbFrom, CbTo})
        box->setFocusPolicy(Option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
