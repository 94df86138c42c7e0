/*
 * Lets the user change the colours of one window, with a swatch and a button for each colour slot.
 * WinColorDialog chooses the dialog by the kind of the active window; that dialog builds its list
 * of rows, and the shared base class does the rest. A picked colour goes to the window at once,
 * while the colours found on opening are kept so that Cancel can write them back. The row number
 * is the common index into the rows, original colours, swatches and buttons. For pictures, pixels
 * are changed as well, starting from a copy made on opening.
 */
#include "app/windows/dialogs/color_dialog.h"

#include "app/services/forms.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/kind_ops.h"
#include "app/windows/window_table.h"
#include "kw47/img.h"
#include "texts/common.h"
#include "texts/window_dialogs.h"
#include "texts/windows.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

/// Twips; leaves room for the caption.
constexpr int DesignWidth = 5100;

// A row of the waveform dialog for each slot, with its texts at the background's plus the slot.
static_assert(Text::WvColorBackground + WvGridSlot == Text::WvColorGrid &&
                  Text::WvColorBackground + (WvColorSlotCount - 1) == Text::WvColorCursor2,
              "a text for each slot");

/// Shows a colour of the window.
class Swatch : public QAbstractButton {
public:
    Swatch(int window, int slot) : m_window(window), m_slot(slot) { setFixedSize(30, 25); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        // Asks the window at each painting and stores no colour, so a repaint is enough after a
        // change.
        painter.setBrush(QColor(platform::toRgb(WinColorGet(m_window, m_slot))));
        // The outline is drawn one pixel beyond the rectangle's width and height, so both are
        // reduced to keep it inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    int m_window;
    int m_slot;
};

std::vector<ColorRow> WvColorLoadRows(int window)
{
    const auto traces = std::ssize(WinOps(window)->TraceSources(window));
    std::vector<ColorRow> rows;
    for (int slot = WvBackSlot; slot < WvColorSlotCount; ++slot) {
        // Leaves out the slots of traces the window does not have: with 2 traces, those above 2
        // and below WvGridSlot get no row.
        if (slot <= traces || slot >= WvGridSlot)
            rows.push_back({slot, Text::WvColorBackground + slot, Text::WvColorSwatches + slot});
    }
    return rows;
}

std::vector<ColorRow> SpColorLoadRows()
{
    std::vector<ColorRow> rows;
    for (int slot = 0; slot < SpectrumColorSlots; ++slot)
        rows.push_back({slot, Text::SpColorBackground + slot, Text::SpColorSwatches + slot});
    return rows;
}

std::vector<ColorRow> SuColorLoadRows()
{
    // Slot and text offset differ here: the second row is slot 3 but uses the second swatch text.
    return {{0, Text::SuColorBackground, Text::SuColorSwatches}, {3, Text::SuColorText, Text::SuColorSwatches + 1}};
}

std::vector<ColorRow> ScColorLoadRows(int window)
{
    std::vector<ColorRow> rows{{ScBackSlot, Text::ScColorBackground, Text::ScColorSwatches}};
    const PictureOps& picture = *WinPictureOps(window);
    if (picture.ImageKind(window) == ScreenImageKind::Plot) {
        // The limit keeps the rows within the pen slots, whatever number of pens the picture
        // reports.
        for (int pen = 0; pen < std::min(picture.TextPens(window), PlotPenCount); ++pen)
            rows.push_back({ScFirstPenSlot + pen, Text::ScColorPen1 + pen, Text::ScColorPenSwatches + pen});
    } else {
        rows.push_back({ScMiddleSlot, Text::ScColorMiddle, Text::ScColorSwatches + 1});
        rows.push_back({ScForeSlot, Text::ScColorForeground, Text::ScColorSwatches + 2});
    }
    return rows;
}

/// The source is always the original, so each row keeps its own pixels even when two rows get the same colour.
void ScColorRecolour(const platform::DeviceContext& original, platform::DeviceContext& picture, Color from, Color to)
{
    ImgChangeColor(original, picture, picture.width(), picture.height(), from, to);
}

}  // namespace

ColorDialog::ColorDialog(int window, TextId caption, TextId group, std::vector<ColorRow> rows)
    : Dialog(caption), m_window(window), m_rows(std::move(rows))
{
    {
        const auto frame = beginGroup(group);
        auto* grid = new QGridLayout;
        frame.layout->addLayout(grid);
        for (int row = 0; row < std::ssize(m_rows); ++row)
            addRow(*grid, row);
    }
    addButtons(Close | Cancel | Help);
    setDesignSize(DesignWidth, 0);
    // The signal reports focus changes in the whole application, so onFocus also gets widgets of
    // other windows and null. With the dialog as context, the connection ends when it is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*from*/, QWidget* to) { onFocus(to); });
}

// Appends to the lists and then reads them at index `row`, so rows must be added in order, from 0.
void ColorDialog::addRow(QGridLayout& grid, int row)
{
    const ColorRow& ids = m_rows[row];
    m_original.push_back(WinColorGet(m_window, ids.Slot));
    PbColor.push_back(new Swatch(m_window, ids.Slot));
    bind(*PbColor[row], ids.Swatch, Text::HintColors);
    BtColor.push_back(make<QPushButton>(ids.Button, Text::HintColors));

    int column = 0;
    for (QAbstractButton* control : {PbColor[row], BtColor[row]}) {
        grid.addWidget(control, row, column++);
        onEvent(control, &QAbstractButton::clicked, [this, row] { pick(row); });
        // A slot without a colour is hidden but still takes its place in the lists; otherwise
        // later rows would have wrong indexes.
        if (m_original[row] == NoColor)
            control->hide();
    }
    grid.setRowMinimumHeight(row, PbColor[row]->height());
}

void ColorDialog::onFocus(QWidget* widget)
{
    const auto rowOf = [widget](const std::vector<QAbstractButton*>& controls) {
        const auto found = std::ranges::find(controls, widget);
        return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
    };
    const int swatch = rowOf(PbColor);
    // When a swatch gets the focus, the row that had it before helps to decide where it goes, so
    // the old value is read before it is replaced. A widget in neither list gives -1.
    m_focusRow = swatch >= 0 ? ColSwatchFocus(BtColor, swatch, m_focusRow) : rowOf(BtColor);
}

void ColorDialog::pick(int row)
{
    const int slot = m_rows[row].Slot;
    const Color chosen = ColPick(WinColorGet(m_window, slot));
    BtColor[row]->setFocus();
    if (WinColorSet(chosen, m_window, slot, true))
        onColorChanged(m_original[row], chosen);
    update();
}

void ColorDialog::onCancel()
{
    bool changed = false;
    // The operator |= does not short-circuit, so each row is restored even after one has reported
    // a change.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        changed |= WinColorSet(m_original[row], m_window, m_rows[row].Slot, false);
    if (changed) {
        // Pixels have to be back before the window is drawn. Without any change both steps are
        // skipped.
        onRestore();
        WinDraw(m_window, fullRedrawOnCancel());
    }
    Dialog::onCancel();
}

FmWvColor::FmWvColor(int window)
    : ColorDialog(window, Text::WvColorCaption, Text::WvColorGroup, WvColorLoadRows(window))
{
}

FmSpColor::FmSpColor(int window) : ColorDialog(window, Text::SpColorCaption, Text::SpColorGroup, SpColorLoadRows()) {}

FmSuColor::FmSuColor(int window) : ColorDialog(window, Text::SuColorCaption, Text::SuColorGroup, SuColorLoadRows()) {}

FmScColor::FmScColor(int window)
    : ColorDialog(window, Text::ScColorCaption, Text::ScColorGroup, ScColorLoadRows(window)),
      m_created(WindowTable[window].Created)
{
    // Must be copied before the first pick, as later recolouring and Cancel both start from this
    // image.
    if (const platform::DeviceContext* shown = picture())
        m_originalPicture.setImage(shown->image());
}

// The window may have been closed and its number given to another while the dialog is open. The
// Created value tells them apart; on a mismatch the result is null, and the callers then leave the
// pixels alone.
platform::DeviceContext* FmScColor::picture() const
{
    const bool same = WinIsPicture(m_window) && WindowTable[m_window].Created == m_created;
    return same ? &WinBindForm(m_window).fullSizePicture() : nullptr;
}

void FmScColor::onColorChanged(Color original, Color chosen)
{
    if (platform::DeviceContext* target = picture()) {
        const BusyStatus busy(Text::BusyDrawing, WinStatusName(m_window));
        ScColorRecolour(m_originalPicture, *target, original, chosen);
        m_recoloured = true;
    }
    // Only a full drawing renders a plot again.
    WinDraw(m_window, true);
}

void FmScColor::onRestore()
{
    // Putting back the whole image undoes all picks at once. Clearing the flag keeps onUnload from
    // detecting colours after a Cancel.
    if (platform::DeviceContext* target = picture())
        target->setImage(m_originalPicture.image());
    m_recoloured = false;
}

void FmScColor::onUnload()
{
    // Detection waits until the dialog closes, so it runs once however many colours were picked.
    if (m_recoloured && picture())
        WinPictureOps(m_window)->DetectColors(m_window);
}

// The dialog keeps the number of the window it was opened for, so its picks do not follow a later
// change of the active window. Other kinds of window get no dialog.
void WinColorDialog()
{
    switch (WinKind(ActiveWindow)) {
    case WindowKind::Waveform:
        DlgShow<FmWvColor>(ActiveWindow);
        break;
    case WindowKind::Spectrum:
        DlgShow<FmSpColor>(ActiveWindow);
        break;
    case WindowKind::Screen:
        DlgShow<FmScColor>(ActiveWindow);
        break;
    case WindowKind::Setup:
        DlgShow<FmSuColor>(ActiveWindow);
        break;
    default:
        break;
    }
}
