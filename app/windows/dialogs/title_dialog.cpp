/*
 * Edits the caption and, for a window with a graph, its titles, writing a changed text straight
 * into the window. The constructor takes a snapshot of the titles; after that a move of the focus
 * runs applyEdits, which ends in fill so that the boxes show what the window now holds. OK applies
 * the last edit and compares with the snapshot, and Cancel writes the snapshot back.
 */
#include "app/windows/dialogs/title_dialog.h"

#include "app/services/language.h"
#include "app/windows/captions.h"
#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/dispatch.h"
#include "app/windows/window_table.h"
#include "texts/window_dialogs.h"

#include <QApplication>

namespace {

// The characters that can be typed.
constexpr int WindowTitleLimit = 55;
constexpr int ScreenTitleLimit = 36;
constexpr int GraphTitleLimit = 80;
constexpr int AxisTitleLimit = 40;

TextId CaptionFor(int window)
{
    switch (WinKind(window)) {
    case WindowKind::Waveform:
        return Text::TitleWaveformCaption;
    case WindowKind::Spectrum:
        return Text::TitleSpectrumCaption;
    case WindowKind::Screen:
        return WinIsPicture(window) ? Text::TitlePictureCaption : Text::TitleScreenCaption;
    default:
        return Text::TitleSetupCaption;
    }
}

}  // namespace

// readTitles needs m_window, so that member must stay declared before m_original.
FmTitle::FmTitle(int window) : Dialog(Text::TitleCaption), m_window(window), m_original(readTitles())
{
    setWindowTitle(LangText(CaptionFor(window)));
    section().addLayout(m_rows);
    TbWindow = addTitleBox(Text::TitleWindow, Text::TitleWindowBox, Text::TitleWindowHint,
                           WinKind(window) == WindowKind::Screen ? ScreenTitleLimit : WindowTitleLimit);
    if (WinGraphOps(m_window))
        addGraphRows();
    addStandardButton(Ok, Text::TitleOk);
    addButtons(Cancel | Help);
    fill();

    // On the way to Cancel an edit is not applied, as it would only be taken back. When the focus
    // leaves the program, to is null and the edit is applied. The text is selected last, because
    // applyEdits may replace it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*from*/, QWidget* to) {
        if (closing() || to == BtCancel)
            return;
        Guarded("FmTitle", [this] { applyEdits(); });
        if (auto* box = dynamic_cast<TitleBox*>(to))
            box->selectAll();
    });
}

TitleBox* FmTitle::addTitleBox(TextId label, TextId box, TextId hint, int limit)
{
    auto* edit = new TitleBox(limit);
    bind(*edit, box, hint);
    auto* caption = make<QLabel>(label, hint);
    caption->setBuddy(edit);
    const int row = m_rows->rowCount();
    m_rows->addWidget(caption, row, 0);
    m_rows->addWidget(edit, row, 1);
    return edit;
}

void FmTitle::addGraphRows()
{
    const bool waveform = WinKind(m_window) == WindowKind::Waveform;
    TbGraph =
        addTitleBox(waveform ? Text::TitleTrace : Text::TitleSpectrum,
                    waveform ? Text::TitleTraceBox : Text::TitleSpectrumBox, Text::TitleGraphHint, GraphTitleLimit);
    TbYAxis = addTitleBox(Text::TitleYAxis, Text::TitleYAxisBox, Text::TitleYAxisHint, AxisTitleLimit);

    ChVertical = make<QCheckBox>(Text::TitleVertical, Text::TitleVerticalHint);
    ChVertical->setChecked(m_original.graph.VerticalY);
    m_rows->addWidget(ChVertical, m_rows->rowCount(), 1);
    onEvent(ChVertical, &QCheckBox::clicked, [this] {
        if (const GraphOps* ops = WinGraphOps(m_window))
            ops->SetVertYLabel(ChVertical->isChecked(), m_window, true);
    });

    TbXAxis = addTitleBox(Text::TitleXAxis, Text::TitleXAxisBox, Text::TitleXAxisHint, AxisTitleLimit);
}

FmTitle::TitleSet FmTitle::readTitles() const
{
    const GraphOps* ops = WinGraphOps(m_window);
    // Without a graph the titles stay default-constructed, so two sets can still be compared.
    return {WindowTable[m_window].Caption, ops ? ops->Titles(m_window) : GraphTitles()};
}

void FmTitle::fill()
{
    const TitleSet titles = readTitles();
    // The default template is shown as the window's caption text. As edit compares with that text,
    // a box left alone does not replace the template by its present wording.
    TbWindow->showTitle(titles.caption == WinDefaultCaption() ? WinCaptionText(m_window) : titles.caption);
    if (TbGraph) {
        TbGraph->showTitle(titles.graph.Graph);
        TbYAxis->showTitle(titles.graph.Y);
        TbXAxis->showTitle(titles.graph.X);
    }
}

void FmTitle::applyEdits()
{
    if (const auto caption = TbWindow->edit()) {
        WinCaptionSet(*caption, m_window);
        WinRefreshCaption(m_window);
    }
    if (const GraphOps* ops = WinGraphOps(m_window); ops && TbGraph) {
        for (const auto& [box, set] : {std::pair(TbGraph, ops->SetGraphTitle), std::pair(TbYAxis, ops->SetYTitle),
                                       std::pair(TbXAxis, ops->SetXTitle)}) {
            if (const auto title = box->edit())
                set(*title, m_window, true);
        }
    }
    // Makes the new texts the shown ones, so edit reports nothing until the next change.
    fill();
}

void FmTitle::restore()
{
    const TitleSet now = readTitles();
    if (now.caption != m_original.caption) {
        WinCaptionSet(m_original.caption, m_window);
        WinRefreshCaption(m_window);
    }

    const GraphOps* ops = WinGraphOps(m_window);
    const GraphTitles& original = m_original.graph;
    if (!ops || now.graph == original)
        return;
    if (now.graph.X != original.X)
        ops->SetXTitle(original.X, m_window, false);
    if (now.graph.Y != original.Y)
        ops->SetYTitle(original.Y, m_window, false);
    if (now.graph.VerticalY != original.VerticalY)
        ops->SetVertYLabel(original.VerticalY, m_window, false);
    if (now.graph.Graph != original.Graph)
        ops->SetGraphTitle(original.Graph, m_window, false);
    // Follows the title setters, so the flags end as they were whatever those calls do to them.
    // The silent changes above are then drawn once.
    ops->SetCustomTitleFlags(original.CustomX, original.CustomY, m_window);
    WinDraw(m_window, true);
}

void FmTitle::onAccept()
{
    // If the focus has not left the box, its last edit is still waiting.
    applyEdits();
    // A title that was changed and then typed back as it was does not count as a change here.
    if (readTitles() != m_original)
        WinSetModified(true, m_window);
    Dialog::onAccept();
}

void FmTitle::onCancel()
{
    // An edit not yet applied is simply dropped, as restore compares the window, not the boxes,
    // with the snapshot. The dialog must outlive this call, since restore uses its members.
    Dialog::onCancel();
    restore();
}

void FmTitle::onCloseBox()
{
    onCancel();
}

void WinTitleDialog()
{
    if (WinInUse(ActiveWindow))
        DlgShow<FmTitle>(ActiveWindow);
}
