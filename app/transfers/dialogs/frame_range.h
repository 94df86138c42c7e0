// The line "from [frame] to [frame]" of the dialogs that offer a replay.
#pragma once

#include "app/services/dialog.h"

#include <QComboBox>

// A box lists the five named frames and then the numbers from 0 down. Its text can also be typed.

void SeqComboFill(QComboBox& box, TextId firstName);
void SeqComboSelect(QComboBox& box, int code);
int SeqComboValue(const QComboBox& box);
/// Selects the entry that the box's text spells. False when there is none.
bool SeqComboMatch(QComboBox& box);

struct FrameRangeTexts {
    TextId Option;
    TextId Hint;
    TextId To;
    TextId FirstName;  ///< of a run of five
    TextId Error;
};

class FrameRangeRow {
public:
    /// Adds the line to the dialog's present section. Entering one of its boxes chooses its option.
    void build(Dialog& dialog, const FrameRangeTexts& texts, int from, int to);

    QRadioButton* Option = nullptr;
    QComboBox* CbFrom = nullptr;
    QLabel* LbTo = nullptr;
    QComboBox* CbTo = nullptr;

    /// Reports each box whose text is no frame, and gives the focus to the first of them.
    bool validate() const;

    int from() const { return SeqComboValue(*CbFrom); }
    int to() const { return SeqComboValue(*CbTo); }

private:
    QComboBox* addBox(Dialog& dialog, const FrameRangeTexts& texts, int code) const;
    bool check(QComboBox& box) const;
    void updateTabStops() const;

    TextId m_error{};
};
