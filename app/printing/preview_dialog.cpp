/*
 * Runs the preview dialog: it fills the page with windows, turns buttons and keys into changes of
 * the page, and stores the layout when the user accepts or prints. The page itself is shared
 * state, `PageItems` and `CurrentItem`, which the handlers change directly or through the page
 * functions. They then call `refresh` on `PbPreview`, which renders missing pictures and reports
 * back through `OnChange`, so that `updateControls` brings the controls into line. Moves and
 * resizes by key stay pending in `PbPreview` until the modifier key is released.
 */
#include "app/printing/preview_dialog.h"

#include "app/printing/box_editing.h"
#include "app/printing/page.h"
#include "app/printing/print_job.h"
#include "app/printing/printing.h"
#include "app/services/general.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/settings.h"
#include "app/services/status.h"
#include "app/windows/selection.h"
#include "app/windows/window_table.h"
#include "platform/numbers.h"
#include "texts/printing.h"
#include "texts/units.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

float PreviewWidth = 0;
float PreviewHeight = 0;
bool PreviewMaximized = false;

namespace {

constexpr QSize FirstSize{620, 660};

// If the stored layout has no slot for the active window's kind, no other windows join it.
void PrvInitPage()
{
    WindowSelection windows = WinSelectActive(WindowKind::All);
    if (!windows.empty() && PrtSlotCount(WinKind(ActiveWindow)) > 0) {
        for (const auto kind : {WindowKind::Screen, WindowKind::Waveform, WindowKind::Spectrum, WindowKind::Setup}) {
            // The active window is already in the list and takes a slot of its own kind: with
            // three waveform slots and an active waveform, two other waveforms can follow.
            int freeSlots = PrtSlotCount(kind) - (kind == WinKind(ActiveWindow) ? 1 : 0);
            for (const int window : WinSelectList(kind, true)) {
                // The order of the tests matters: passing over the active window must not use up a
                // slot.
                if (window != ActiveWindow && freeSlots-- > 0)
                    windows.push_back(window);
            }
        }
    }
    PrtBuildPage(windows);
}

WindowSelection ChooseWindowsToAdd()
{
    // Windows already on the page are offered too. The first one that is absent is passed along as
    // the suggestion, or 0 if all are present.
    const WindowSelection candidates = WinSelectList(WindowKind::All);
    const auto absent = std::ranges::find_if(
        candidates, [](int window) { return std::ranges::count(PageItems, window, &PageItem::ItemWindow) == 0; });
    return WinSelectFrom(candidates, SelectOperation::AddToPage, absent == candidates.end() ? 0 : *absent);
}

void ShowPageFull()
{
    MsgShowId1(Text::PreviewPageFull, std::to_string(MaxPageItems));
}

/// The edge that an arrow key points to.
std::optional<Qt::Edge> ArrowOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Qt::LeftEdge;
    case Qt::Key_Right:
        return Qt::RightEdge;
    case Qt::Key_Up:
        return Qt::TopEdge;
    case Qt::Key_Down:
        return Qt::BottomEdge;
    default:
        return std::nullopt;
    }
}

bool IsHorizontal(Qt::Edges edges)
{
    return edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
}

// Pixels count rightwards and downwards, so left and up are negative. The same sign serves as the
// step through the items in `arrowKey`.
int SignOf(Qt::Edge direction)
{
    return direction == Qt::LeftEdge || direction == Qt::TopEdge ? -1 : 1;
}

QPoint PixelTowards(Qt::Edge direction)
{
    return IsHorizontal(direction) ? QPoint(SignOf(direction), 0) : QPoint(0, SignOf(direction));
}

}  // namespace

std::string PrvPosText(float inches)
{
    // One inch gives 25.40 or 1.000. The separator is replaced before the unit is appended, so a
    // point in the unit's text would stay.
    std::string number = LocIsMetric() ? platform::formatFixed(InchToMm(inches), 2) : platform::formatFixed(inches, 3);
    std::ranges::replace(number, '.', IniDecimalSep());
    return number + LangStr(LocIsMetric() ? Text::UnitMillimetres : Text::UnitInches);
}

// The defaults are saved in the initializer list because the first `refresh` already overwrites
// them through `updateControls`.
FmPreview::FmPreview()
    : Dialog(Text::PreviewCaption), m_savedBorderDefault(BorderDefault), m_savedTitleDefault(TitleDefault)
{
    PbPreview = add<PreviewPage>(Text::PreviewPaper);
    addPositionFrame();
    addCommands();
    restoreSize();

    // Arrow keys and Esc edit the page, whichever control has the focus.
    installEventFilter(this);
    // This finds only buttons that exist by now, so it has to come after `addCommands`. A button
    // added later would handle its arrow keys itself.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(this);

    // Must be set before the first `refresh`, which calls it without a check.
    PbPreview->OnChange = [this] { updateControls(); };
    PrvInitPage();
    PbPreview->refresh();
}

void FmPreview::addPositionFrame()
{
    const auto frame = beginGroup(Text::PreviewPosition, Text::PreviewPositionHint);
    auto* grid = new QGridLayout;
    frame.layout->addLayout(grid);
    for (int edge = 0; edge < std::ssize(LbPosVal); ++edge) {
        // Edges count left, top, right, bottom. Right is edge 2, so it gets pair 1 and row 0, in
        // grid columns 3 and 4; column 2 is the stretching gap between the pairs.
        const auto [pair, row] = std::div(edge, 2);
        // The texts and hints of the four edges must have consecutive identifiers in this same
        // order.
        LbPosVal[edge] = make<QLabel>(Text::PreviewLeft + edge, Text::PreviewLeftHint + edge);
        LbPosVal[edge]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for a long value, 2540.00 in millimetres, keeps the frame from shifting as the
        // numbers change during a drag.
        LbPosVal[edge]->setMinimumWidth(fontMetrics().horizontalAdvance(platform::toScreen(PrvPosText(100))));
        grid->addWidget(make<QLabel>(Text::PreviewLeft + edge, Text::PreviewLeftHint + edge), row, 3 * pair);
        grid->addWidget(LbPosVal[edge], row, 3 * pair + 1);
    }
    grid->setColumnStretch(2, 1);
}

void FmPreview::addCommands()
{
    const auto column = beginButtonColumn();
    BtPrint = addButton(Text::PreviewPrint, Text::PreviewPrintHint, [this] { print(); });
    BtSetup = addButton(Text::PreviewSetup, Text::PreviewSetupHint, [this] { setUpPage(); });
    addButtons(Close | Cancel);

    column.layout->addStretch(1);
    BtDflt = addButton(Text::PreviewDefault, Text::PreviewDefaultHint, [this] {
        PrvDefaultLayout();
        PbPreview->refresh();
    });
    ChOutline = addCheckBox(Text::PreviewBorder, Text::PreviewBorderHint);
    ChTitle = addCheckBox(Text::PreviewTitle, Text::PreviewTitleHint);
    // `clicked` comes only from the user. `updateControls` sets the boxes with `setChecked`, and a
    // signal that also reported this would lead back into `refresh`.
    onEvent(ChOutline, &QCheckBox::clicked, [this] { setBorder(ChOutline->isChecked()); });
    onEvent(ChTitle, &QCheckBox::clicked, [this] { setTitle(ChTitle->isChecked()); });

    column.layout->addStretch(1);
    BtAdd = addButton(Text::PreviewAdd, Text::PreviewAddHint, [this] { addWindows(); });
    BtDel = addButton(Text::PreviewDelete, Text::PreviewDeleteHint, [this] { deleteItem(); });

    column.layout->addStretch(1);
    BtWhatsThis = addButton(Text::PreviewWhatsThis, Text::PreviewWhatsThisHint, MnWhatsThisMode);
    addButtons(Help);
}

void FmPreview::restoreSize()
{
    const QSize stored(platform::roundToInt(PreviewWidth / TwipsPerPixel),
                       platform::roundToInt(PreviewHeight / TwipsPerPixel));
    // The screen may be smaller than the one on which the size was stored.
    setResizable((stored.isEmpty() ? FirstSize : stored).boundedTo(screen()->availableSize()));
    if (PreviewMaximized)
        setWindowState(Qt::WindowMaximized);
}

void FmPreview::onUnload()
{
    PreviewMaximized = isMaximized();
    // For a maximized dialog the size it would return to is stored, not that of the screen. An
    // empty size leaves the earlier values alone.
    if (const QSize normal = PreviewMaximized ? normalGeometry().size() : size(); !normal.isEmpty()) {
        PreviewWidth = static_cast<float>(normal.width() * TwipsPerPixel);
        PreviewHeight = static_cast<float>(normal.height() * TwipsPerPixel);
    }
}

// Runs after each `refresh` and at each step of a drag, so the position labels follow the band
// before anything is committed.
void FmPreview::updateControls()
{
    const bool hasItems = !PageItems.empty();
    BtDel->setEnabled(hasItems);
    BtDflt->setEnabled(hasItems);
    if (hasItems) {
        // The defaults follow the selected item, and on an empty page the boxes go on showing the
        // last values.
        BorderDefault = PageItems[CurrentItem].Border;
        TitleDefault = PageItems[CurrentItem].Title;
    }
    ChOutline->setChecked(BorderDefault);
    ChTitle->setChecked(TitleDefault);

    // `selectedRect` reads the current item, so it must not be called on an empty page.
    const PageRect rect = hasItems ? PbPreview->selectedRect() : PageRect();
    const std::array edges{rect.Left, rect.Top, rect.right(), rect.bottom()};
    for (std::size_t edge = 0; edge < edges.size(); ++edge)
        LbPosVal[edge]->setText(hasItems ? platform::toScreen(PrvPosText(edges[edge])) : QString());
}

void FmPreview::onAccept()
{
    // The edit must be committed first, because the stored layout is taken from the items and not
    // from the band.
    PbPreview->commitEdit();
    PrvStoreSlots();
    Dialog::onAccept();
}

void FmPreview::onCancel()
{
    // Merely selecting items has changed these, so they go back to the values from when the dialog
    // opened.
    BorderDefault = m_savedBorderDefault;
    TitleDefault = m_savedTitleDefault;
    Dialog::onCancel();
}

void FmPreview::print()
{
    PbPreview->commitEdit();
    // The page is rebuilt from the stored layout for printing, so the layout on screen has to be
    // stored first. The `refresh` afterwards renders items that the rebuild left without a
    // picture.
    PrvStoreSlots();
    PrtPrint(PrintMode::PageItems);
    PbPreview->refresh();
}

void FmPreview::setUpPage()
{
    PgsDialog(this);
    // New margins may have cut into the print area, so each item is fitted again. This also runs
    // when the page setup was cancelled.
    for (int item = 0; item < PageItemCount(); ++item)
        PrtFitItem(item);
    PbPreview->refresh();
}

void FmPreview::addWindows()
{
    if (PageItemCount() == MaxPageItems)
        return ShowPageFull();

    WindowSelection windows = ChooseWindowsToAdd();
    // With eight items on the page and five windows chosen, the first two are added. The message
    // follows only after `refresh`, when the page already shows them.
    const auto room = static_cast<std::size_t>(MaxPageItems - PageItemCount());
    const bool tooMany = windows.size() > room;
    windows.resize(std::min(windows.size(), room));
    std::ranges::for_each(windows, PrtPlaceItem);
    // Needed after the last `PrtPlaceItem`, even if nothing was chosen to be added.
    PrtNormalizeOrder();
    PbPreview->refresh();
    if (tooMany)
        ShowPageFull();
}

void FmPreview::deleteItem()
{
    // The Delete key also arrives through `BtDel`, which is disabled on an empty page and then
    // ignores clicks, so there is an item to remove.
    PrtRemoveItem(CurrentItem);
    PbPreview->refresh();
}

void FmPreview::setBorder(bool border)
{
    BorderDefault = border;
    if (!PageItems.empty())
        PageItems[CurrentItem].Border = border;
    PbPreview->refresh();
}

void FmPreview::setTitle(bool title)
{
    TitleDefault = title;
    if (!PageItems.empty()) {
        PageItems[CurrentItem].Title = title;
        // Showing or hiding the title divides the height anew, and the fit comes after the new
        // shares. A border needs neither step.
        PrtItemShares(CurrentItem);
        PrtFitItem(CurrentItem);
    }
    PbPreview->refresh();
}

bool FmPreview::eventFilter(QObject* watched, QEvent* event)
{
    // A used key press is swallowed, so that the focused button does not also act on it. Releases
    // are always passed on.
    if (event->type() == QEvent::KeyPress)
        return Guarded("FmPreview_KeyDown", [&] { return keyDown(*static_cast<QKeyEvent*>(event)); });
    if (event->type() == QEvent::KeyRelease)
        Guarded("FmPreview_KeyUp", [&] { keyUp(*static_cast<QKeyEvent*>(event)); });
    return Dialog::eventFilter(watched, event);
}

/// Whether the key has been used.
bool FmPreview::keyDown(const QKeyEvent& event)
{
    // Arrow keys can carry the keypad modifier, which would spoil the exact comparisons with
    // Shift, Alt and Ctrl.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (const std::optional<Qt::Edge> direction = ArrowOf(event.key()))
        arrowKey(*direction, held);
    else if (event.key() == Qt::Key_Escape)  // never closes the dialog: one press too many would cost the layout
        PbPreview->refresh();
    else if (event.key() == Qt::Key_Insert && !held)
        BtAdd->click();
    else if (event.key() == Qt::Key_Delete && !held)
        BtDel->click();
    else
        return false;
    return true;
}

// Without a modifier the arrows only move the focus out to `BtHelp` or `BtPrint`. Shift resizes,
// Alt moves, and Ctrl steps through the items in a ring: with three items, Ctrl+Left on item 0
// gives (0 - 1 + 3) % 3 = 2. The test for an empty page has to come before that, as the remainder
// would divide by zero. Combinations of modifiers do nothing.
void FmPreview::arrowKey(Qt::Edge direction, Qt::KeyboardModifiers held)
{
    if (!held)
        (SignOf(direction) < 0 ? BtHelp : BtPrint)->setFocus();
    else if (PageItems.empty())
        return;
    else if (held == Qt::ShiftModifier)
        resizeByKey(direction);
    else if (held == Qt::AltModifier)
        PbPreview->drag(WholeBox, PixelTowards(direction));
    else if (held == Qt::ControlModifier)
        PbPreview->select((CurrentItem + SignOf(direction) + PageItemCount()) % PageItemCount());
}

/// The first key chooses the edge. That edge then follows both keys of its axis until Shift is released.
void FmPreview::resizeByKey(Qt::Edge direction)
{
    const Qt::Edges running = PbPreview->editZone();
    // After Shift+Right, Shift+Left pulls the right edge back instead of starting on the left one.
    // A running move of the whole box has no edge to keep, so the key chooses one.
    PbPreview->drag(!running || running == WholeBox ? Qt::Edges(direction) : running, PixelTowards(direction));
}

void FmPreview::keyUp(const QKeyEvent& event)
{
    const Qt::Edges running = PbPreview->editZone();
    // An edit can span many key presses and is committed once, when the modifier that belongs to
    // it is released: Alt for a move, Shift for a resize.
    if (running && event.key() == (running == WholeBox ? Qt::Key_Alt : Qt::Key_Shift))
        PbPreview->commitEdit();
}

void PrvOpen()
{
    const CommandScope command;
    if (PrtCheckPrinter())
        DlgShow<FmPreview>();
}
