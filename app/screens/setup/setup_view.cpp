/*
 * Lays out a setup window's view and draws it on the display or on paper. Fitting chooses a font
 * in two stages, first by the height of the rows and then by the whole layout, and writes font and
 * positions into the window's record. Drawing takes them from there, so a record must have been
 * fitted before it is drawn without fitting. Measurements come from the device context, whose font
 * must be set before any position is worked out. On the display the user text goes into the form's
 * text box, and the frame around it follows that box's geometry.
 */
#include "app/screens/setup/setup_view.h"

#include "app/link/operations/setups.h"
#include "app/link/user_text.h"
#include "app/screens/setup/setup_form.h"
#include "app/screens/setup/text_box.h"
#include "app/services/drawing.h"
#include "app/services/general.h"
#include "app/services/language.h"
#include "app/services/time_text.h"
#include "app/windows/view.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "texts/setups.h"

#include <algorithm>
#include <array>

namespace {

// Rows count from 1, as in SuLineY. Row 2 stays blank between the model and the user text.
constexpr int ModelRow = 1;
constexpr int UserTextRow = 3;
constexpr int IdRows = 3;

// Pixels. The margins shrink in an area below the window's default size.
constexpr int OuterMargin = 3;
constexpr int BottomMargin = 6;
constexpr int IdSideMargin = 4;
constexpr int IdBottomMargin = 2;
constexpr int TextInset = 2;
constexpr int GapBeforeId = 6;

using IdColumn = std::array<std::string, IdRows>;

class SetupView {
public:
    SetupView(platform::DeviceContext& box, SetupWindowRecord& record)
        : m_box(box), m_record(record), m_window(record.WindowNo), m_model(WinModel(m_window))
    {
    }

    void fit()
    {
        PbDefaultFont(m_box);
        // The number of the last row used: a text of four lines starting in row 3 ends in row 6.
        const int rows = SuHasText(m_window) ? UserTextRow - 1 + SuTextLines(m_model) : UserTextRow;
        // top() and bottom() are asked again for each font, since top() includes half a line of
        // the present one. The loop also ends when the font cannot shrink further, even if the
        // rows still do not fit.
        while (SuLineY(m_box, rows) + 2 * top() > bottom() && PbShrinkFont(m_box)) {
        }
        m_record.ViewFont = PbGetFont(m_box);

        // layoutFits() judges the positions that layOut() has just stored, so each smaller font
        // needs a new layout before the test.
        do
            layOut();
        while (!layoutFits() && PbShrinkFontSpec(m_box, m_record.ViewFont));
    }

    void draw(ViewMedium medium)
    {
        // rowY() measures with the font of the box, so the fitted font has to be in place before
        // the first row is drawn.
        PbSetFont(m_box, m_record.ViewFont);
        m_box.setForeColor(m_record.ColText);
        m_box.textOut(scaledX(OuterMargin), rowY(ModelRow), LangStr(Text::SetupModelLabel));
        m_box.textOut(m_record.ValueX, rowY(ModelRow), WinModelName(m_window));
        m_box.textOut(scaledX(OuterMargin), rowY(UserTextRow), LangStr(Text::SetupTextLabel));

        // Only a drawing on the display shows or hides the text box; printing leaves the form as
        // it is.
        if (medium == ViewMedium::Display)
            textBox().setVisible(SuHasText(m_window));
        if (SuHasText(m_window))
            drawUserText(medium);
        else
            m_box.textOut(m_record.ValueX, rowY(UserTextRow), LangStr(Text::SetupHasNoText));

        if (WinViewDb(m_window))
            drawIdBox();
    }

private:
    int scaledX(int pixels) const
    {
        return ScaleCount(pixels, m_record.ViewRect.Right, WindowTable[m_window].DefGraphWidth);
    }

    int scaledY(int pixels) const
    {
        return ScaleCount(pixels, m_record.ViewRect.Bottom, WindowTable[m_window].DefGraphHeight);
    }

    /// Half a line is left above the first, for the caption of the box.
    int top() const
    {
        return platform::roundToInt(m_box.textHeight() / 2.0 + scaledY(OuterMargin) + m_record.ViewRect.Top);
    }

    int bottom() const { return m_record.ViewRect.Bottom - scaledY(BottomMargin); }
    int rowY(int row) const { return top() + SuLineY(m_box, row); }
    // Measured with a wide letter, so that the grid has room for a full line of ordinary text.
    int gridWidth() const { return SuTextLineLen(m_model) * m_box.textWidth("W"); }
    SetupTextBox& textBox() const { return *SuSelectForm(m_window).TbSetup; }

    static IdColumn idLabels()
    {
        return {LangStr(Text::SetupIdName), LangStr(Text::SetupIdDate), LangStr(Text::SetupIdTime)};
    }

    IdColumn idValues() const
    {
        const std::string prefix = LangStr(Text::SetupIdValuePrefix);
        return {prefix + SuMemText(m_record.MemoryNo), prefix + FmtShortDate(m_record.Date),
                prefix + FmtLongTime(m_record.Date)};
    }

    void layOut()
    {
        PbSetFont(m_box, m_record.ViewFont);
        // With the box hidden its width stays 0, and IdRect shrinks to a vertical line at the
        // right margin. The width test in layoutFits() then works unchanged against that margin.
        m_record.IdLabelX = m_record.IdValueX = m_record.IdWidth = 0;
        if (WinViewDb(m_window)) {
            const int blank = m_box.textWidth(" ");
            m_record.IdLabelX = scaledX(IdSideMargin);
            m_record.IdValueX = m_record.IdLabelX + StrMaxTextWidth(m_box, idLabels()) + blank;
            // With a margin of 4, labels 40 wide, a blank of 4 and values 60 wide, the values
            // start at 48 and the box is 112 wide. A title that needs more, with a blank on either
            // side, widens it.
            m_record.IdWidth = std::max(m_record.IdValueX + StrMaxTextWidth(m_box, idValues()) + scaledX(IdSideMargin),
                                        m_box.textWidth(LangStr(Text::SetupIdTitle)) + 2 * blank);
        }

        const int right = m_record.ViewRect.Right - scaledX(OuterMargin);
        // The row after the last one gives the lower edge of the text, to which the margin is
        // added.
        m_record.IdRect = {right - m_record.IdWidth, top(), right, rowY(IdRows + 1) + scaledY(IdBottomMargin)};
        // One margin lies to the left of the labels, the other between the wider label and the
        // values.
        m_record.ValueX =
            StrMaxTextWidth(m_box, std::array{LangStr(Text::SetupModelLabel), LangStr(Text::SetupTextLabel)}) +
            2 * scaledX(OuterMargin);
    }

    bool layoutFits() const
    {
        const int textWidth = SuHasText(m_window) ? gridWidth() : m_box.textWidth(LangStr(Text::SetupHasNoText));
        // The height of the user text is not tested again, because fit() has settled it before the
        // first layout and fonts only shrink from there.
        return m_record.ValueX + textWidth + GapBeforeId < m_record.IdRect.Left &&
               (!WinViewDb(m_window) || m_record.IdRect.Bottom <= bottom());
    }

    void drawUserText(ViewMedium medium)
    {
        const std::vector<std::string> lines = SuShownLines(m_record.UserText, m_model);
        const int left = m_record.ValueX + TextInset;
        const int y = rowY(UserTextRow);
        if (medium == ViewMedium::Display) {
            // The font comes first, because lineHeight() in the next statement depends on it.
            textBox().setFont(platform::toQFont(m_box.font()));
            textBox().setGeometry(left, y, gridWidth(), SuTextLines(m_model) * textBox().lineHeight());
            // While the program is idle this may rewrite the record's UserText; the lines drawn
            // here are held separately.
            textBox().showLines(lines);
        } else {
            for (int line = 0; line < std::ssize(lines); ++line)
                m_box.textOut(left, y + line * m_box.textHeight(), lines[line]);
        }
        // Also on paper, the frame has the size that it has on the display.
        m_box.frameRect({m_record.ValueX, y - TextInset, left + textBox().width(), y + textBox().height()});
    }

    void drawIdBox()
    {
        const Rect& frame = m_record.IdRect;
        PbGroupFrame(m_box, frame, m_record.ColBg, m_record.ColText, m_record.ColText, LangStr(Text::SetupIdTitle));
        const IdColumn labels = idLabels();
        const IdColumn values = idValues();
        for (int row = 0; row < IdRows; ++row) {
            // Rows are placed from the top of the frame, which equals top(), so they line up with
            // the rows of the view.
            const int y = frame.Top + SuLineY(m_box, row + 1);
            PbTextOutCol(m_box, frame.Left + m_record.IdLabelX, y, labels[row], m_record.ColText);
            PbTextOutCol(m_box, frame.Left + m_record.IdValueX, y, values[row], m_record.ColText);
        }
    }

    platform::DeviceContext& m_box;
    SetupWindowRecord& m_record;
    int m_window;
    InstrumentType m_model;
};

}  // namespace

void SuDrawView(platform::DeviceContext& box, SetupWindowRecord& record, ViewMedium medium, bool fit)
{
    SetupView view(box, record);
    if (fit)
        view.fit();
    view.draw(medium);
}

int SuLineY(const platform::DeviceContext& box, int n)
{
    return box.textHeight() * (n - 1) + DbTextHalf(box);
}
