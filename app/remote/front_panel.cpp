/*
 * Shows the instrument's front panel, sends it the keys clicked there or typed on the PC, and
 * mirrors its screen. A click goes through mousePressEvent and PressKeyAt to press, a typed key
 * straight to press, which sends the key and then fetches the screen anew. This work runs inside
 * whileBusy, where m_busy turns away other keys, updates and closing until it is done.
 */
#include "app/remote/front_panel.h"

#include "app/link/models.h"
#include "app/link/operations/screens.h"
#include "app/link/protocol.h"
#include "app/link/waits.h"
#include "app/remote/panel_picture.h"
#include "app/screens/screen_drawing.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/screen_window.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/progress.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "texts/remote.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>

namespace {

constexpr double FirstFirmwareWithKeyCommand = 7.03;
constexpr int TypicalScreenBytes = 3600;

/// The instrument needs this long to redraw after ENTER.
constexpr int EnterPauseMs = 500;

/// Reads the instrument's screen and draws it by way of a screen record that has no window.
void MirrorScreen(platform::DeviceContext& box)
{
    auto format = ScreenFormat::RunLength;
    ByteArray data;
    // A failed transfer leaves the box as it was, with the picture mirrored last.
    if (ScRdFromInstr(0, format, data) != ResultCode::Ok)
        return;
    // With no slot free, the window table would offer to overwrite one of the user's screens.
    if (WinFreeKindIndex(WindowKind::Screen) == 0)
        return;
    const int window =
        WinCreate({.Kind = WindowKind::Screen, .Placement = WinDefaultPlacement(WindowKind::Screen)}).Window;
    // True stands for a window that can be used. The guard comes after this test, so that there is
    // something to release.
    if (!WinNoValid(window))
        return;
    const QScopeGuard release([window] { WinRelease(window); });
    ScInitWinData(window, false);
    if (InsScreenToImage(window, 0, format, data)) {
        ScSetImgKind(ScreenImageKind::Instrument, window);
        ScDrawToDC(box, window);
    }
}

}  // namespace

ResultCode CntrlSendKey(KeyId key)
{
    // The firmware counts only for the other families. Key 12 is sent as "KY 12" or, to older
    // firmware, as "EX 1990, 12".
    const bool modern = InsFamily(ConnectedType) == ModelFamily::Vexa || FirmwareVersion >= FirstFirmwareWithKeyCommand;
    return InsRunCommand((modern ? "KY " : "EX 1990, ") + std::to_string(key), TimeoutClass::Short);
}

FrontPanel::FrontPanel(const PanelLayout& panel) : Dialog(Text::PanelCaption), m_panel(panel)
{
    // F1 belongs to the instrument here.
    HlpSetContext(*this, {});
    // Creates the two buttons that PlaceControls then positions, so the order matters.
    SetPanelTexts();
    PlaceControls();

    ProgressBar->hide();
    PbGraph->dc().setBackColor(Black);
    PbGraph->dc().clear();

    onEvent(BtClose, &QPushButton::clicked, [this] { onAccept(); });
    onEvent(UpdateScreen, &QPushButton::clicked, [this] {
        whileBusy("UpdateScreen", [this] {
            setWindowTitle(LangText(Text::PanelUpdateScreen));
            RefreshScreen();
        });
    });
}

void FrontPanel::SetPanelTexts()
{
    // The buttons are narrow, and they leave Enter and the arrow keys to the panel.
    const auto makeButton = [this](TextId text) {
        auto* button = new QPushButton(this);
        LangCtrl(*button, text);
        button->setText(button->text().replace(' ', '\n'));
        button->setFont(platform::toQFont({.Size = 9}));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        return button;
    };
    UpdateScreen = makeButton(Text::PanelUpdateScreen);
    BtClose = makeButton(Text::PanelClose);
    ShowKeyCaption(nullptr);
}

void FrontPanel::PlaceControls()
{
    const PanelSeries& series = m_panel.Series;
    layout()->setContentsMargins({});
    // The controls are placed by hand, outside the layout; the spacer gives the dialog the size of
    // the panel.
    section().addSpacerItem(new QSpacerItem(series.Client.width(), series.Client.height()));
    PbGraph->setGeometry(m_panel.Screen);
    ProgressBar->setGeometry(series.Progress);
    UpdateScreen->setGeometry(series.UpdateButton);
    BtClose->setGeometry(series.CloseButton);
}

// Null means that no key is down. The pointer is kept for paintEvent, so the key must outlive the
// busy time; whileBusy clears it at the end.
void FrontPanel::ShowKeyCaption(const PanelKey* key)
{
    setWindowTitle(LangText(key ? key->Caption : Text::PanelCaption));
    m_pressed = key;
    update();
}

void FrontPanel::PressKeyAt(Point point)
{
    const PanelKey* key = m_panel.Series.KeyAt(m_panel.Keys, point);
    if (!key || m_busy)
        return;
    // The power key closes the dialog and is not sent. This way does not pass through whileBusy,
    // hence the test of m_busy above.
    if (key->Look == KeyLook::Power)
        onAccept();
    else
        press(*key);
}

void FrontPanel::RefreshScreen()
{
    ProgressBar->show();
    // Made before `progress`, so it runs after it: the bar is hidden once the progress has ended.
    const QScopeGuard hideBar([this] { ProgressBar->hide(); });
    const ProgressScope progress(TypicalScreenBytes);
    MirrorScreen(PbGraph->dc());
}

void FrontPanel::press(const PanelKey& key)
{
    whileBusy("PressKeyAt", [&] {
        ShowKeyCaption(&key);
        // The mirrored screen shows whether the instrument has taken the key.
        CntrlSendKey(key.Id);
        if (key.Caption == Text::KeyEnter)
            IntvWaitMs(EnterPauseMs);
        RefreshScreen();
    });
}

void FrontPanel::whileBusy(std::string_view procedure, const std::function<void()>& work)
{
    if (m_busy)
        return;
    const auto setBusy = [this](bool busy) {
        m_busy = busy;
        UpdateScreen->setEnabled(!busy);
        BtClose->setEnabled(!busy);
    };
    setBusy(true);
    // The lines below must run even when the work fails, or the panel would stay locked; that
    // relies on Guarded returning in that case.
    Guarded(procedure, work);
    ShowKeyCaption(nullptr);
    setBusy(false);
}

void FrontPanel::onShown()
{
    // The first picture is fetched once the dialog is shown; until then the box is black.
    whileBusy("RefreshScreen", [this] { RefreshScreen(); });
}

void FrontPanel::onCloseBox()
{
    if (!m_busy)
        Dialog::onCloseBox();
}

void FrontPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPanel(painter, m_panel, m_pressed);
}

void FrontPanel::keyPressEvent(QKeyEvent* event)
{
    // A key that the panel knows is used up here even while busy, when press does nothing.
    if (const PanelKey* key = CntrlPcKey(*event, m_panel))
        press(*key);
    else
        Dialog::keyPressEvent(event);
}

void FrontPanel::mousePressEvent(QMouseEvent* event)
{
    // The screen box leaves its clicks to the panel. They count in its own units.
    QPointF point = event->position();
    if (const QRect& screen = m_panel.Screen; screen.contains(point.toPoint())) {
        const QSize units = m_panel.Series.ScreenUnits;
        point -= screen.topLeft();
        // With a box 480 pixels wide that stands for 240 units, a click 100 pixels from its left
        // edge becomes 50.
        point = {point.x() * units.width() / screen.width(), point.y() * units.height() / screen.height()};
    }
    PressKeyAt({platform::roundToInt(point.x()), platform::roundToInt(point.y())});
}
