/*
 * Shows a check box for a grid or tick flag and applies a click to the window at once. addFlag
 * notes the flag's state before the user can touch it, setFlag writes a change through the
 * window's graph operations, and Cancel plays the noted states back through the same setFlag.
 */
#include "app/windows/dialogs/grid_dialog.h"

#include "app/services/language.h"
#include "app/windows/dispatch.h"
#include "app/windows/window_table.h"
#include "texts/window_dialogs.h"

namespace {

/// Twips; leaves room for the caption.
constexpr int DesignWidth = 4500;

}  // namespace

FmGrid::FmGrid(int window) : Dialog(Text::GridCaption), m_window(window), m_kind(WinKind(window))
{
    const bool waveform = m_kind == WindowKind::Waveform;
    setWindowTitle(LangText(waveform ? Text::GridWaveformCaption : Text::GridSpectrumCaption));
    {
        const auto group = beginGroup(Text::GridLines, Text::GridLinesHint);
        ChGrid = {addFlag(GridFlag::XGrid, Text::GridX, Text::GridLinesHint),
                  addFlag(GridFlag::YGrid, Text::GridY, Text::GridLinesHint)};
    }
    if (waveform) {
        const auto group = beginGroup(Text::GridTicks, Text::GridTicksHint);
        ChTick = {addFlag(GridFlag::XTicks, Text::GridTicksX, Text::GridTicksHint),
                  addFlag(GridFlag::YTicks, Text::GridTicksY, Text::GridTicksHint)};
    }
    addButtons(Close | Cancel | Help);
    setDesignSize(DesignWidth, 0);
}

QCheckBox* FmGrid::addFlag(GridFlag flag, TextId text, TextId hint)
{
    m_original[flag] = WinGraphOps(m_window)->GridShown(m_window, flag);
    QCheckBox* box = addCheckBox(text, hint);
    box->setChecked(m_original[flag]);
    onEvent(box, &QCheckBox::clicked, [this, box, flag] { setFlag(flag, box->isChecked(), true); });
    return box;
}

/// Whether that changed anything.
bool FmGrid::setFlag(GridFlag flag, bool shown, bool redraw) const
{
    const GraphOps* ops = WinGraphOps(m_window);
    // The kind is compared first, so that ops is not used once the number stands for a window of
    // another kind.
    if (WinKind(m_window) != m_kind || ops->GridShown(m_window, flag) == shown)
        return false;
    ops->SetGridShown(shown, m_window, flag, redraw);
    return true;
}

void FmGrid::onCancel()
{
    bool changed = false;
    // Unlike ||, |= still calls setFlag after a first change, so the later flags are put back too.
    // With X and Y both altered, two silent changes are followed by one drawing.
    for (const auto& [flag, shown] : m_original)
        changed |= setFlag(flag, shown, false);
    if (changed)
        WinDraw(m_window, false);
    Dialog::onCancel();
}
