#include "app/services/status_bar.h"

#include "app/services/forms.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "texts/frame.h"

#include <QMouseEvent>

namespace {

constexpr QSize ProgressBarSize(133, 16);
constexpr int IconSize = 20;
constexpr Color ThemeButtonFace = 0x8000000F;
constexpr Color ThemeButtonText = 0x80000012;

QLabel* MakePanel()
{
    auto* panel = new QLabel;
    panel->setTextFormat(Qt::PlainText);
    return panel;
}

QLabel* MakeNumberPanel(const QString& widest)
{
    QLabel* panel = MakePanel();
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(widest));
    return panel;
}

QLabel* MakeIcon(std::string_view picture)
{
    auto* icon = new QLabel;
    icon->setPixmap(FrmIcon(picture).pixmap(IconSize));
    icon->setContentsMargins(4, 0, 4, 0);
    return icon;
}

void MnConnIconClick(FrameStatusBar& statusBar, Qt::MouseButton button)
{
    statusBar.setFocus();
    if (button == Qt::LeftButton && PrjIsIdle() && statusBar.ConnectHook)
        statusBar.ConnectHook();
}

}  // namespace

FrameStatusBar::FrameStatusBar()
    : MessagePanel(MakePanel()),
      ProgressBar(new PictureBox),
      CountdownPanel(MakeNumberPanel(" 00:00:00 ")),
      CountPanel(MakeNumberPanel(" 0000 / 0000 ")),
      ImConnect(MakeIcon("frame/connected")),
      ImNoConnect(MakeIcon("frame/not_connected"))
{
    setSizeGripEnabled(false);
    setMouseTracking(true);
    HlpSetContext(*this, Text::StatusBarTopic);

    // A long text is cut, so that it cannot widen the window.
    MessagePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    MessagePanel->setText(" ");
    addWidget(MessagePanel, 1);

    ProgressBar->setFixedSize(ProgressBarSize);
    ProgressBar->dc().setBackColor(ThemeButtonFace);
    ProgressBar->dc().setForeColor(ThemeButtonText);
    ProgressBar->dc().clear();
    for (QWidget* panel :
         std::initializer_list<QWidget*>{ProgressBar, CountdownPanel, CountPanel, ImConnect, ImNoConnect})
        addPermanentWidget(panel);

    HlpAttach(*MessagePanel, Text::StatusBarTopic, Text::StatusMessageHint);
    HlpAttach(*ProgressBar, Text::StatusProgressHint, Text::StatusProgressHint);
    HlpAttach(*CountdownPanel, Text::StatusBarTopic, Text::StatusCountdownHint);
    HlpAttach(*CountPanel, Text::StatusBarTopic, Text::StatusCountHint);
    HlpSetContext(*ImConnect, Text::StatusConnectedHint);
    HlpSetContext(*ImNoConnect, Text::StatusNotConnectedHint);

    ImConnect->installEventFilter(this);
    ImNoConnect->installEventFilter(this);
    showConnected(false);
}

void FrameStatusBar::showConnected(bool connected)
{
    ImConnect->setVisible(connected);
    ImNoConnect->setVisible(!connected);
    // The connected hint names the model, which changes with each connection.
    HlpSetHint(*ImConnect, LangText(Text::StatusConnectedHint));
    HlpSetHint(*ImNoConnect, LangText(Text::StatusNotConnectedHint));
}

bool FrameStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (static_cast<QWidget*>(watched)->rect().contains(mouse.position().toPoint()))
            Guarded("MnConnIconClick", [&] { MnConnIconClick(*this, mouse.button()); });
    }
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
}

void FrameStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        MouseReset();
}

void FrameStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && PopupHook)
        Guarded("MnPopupStatusBar", *PopupHook);
}

void FrameStatusBar::focusOutEvent(QFocusEvent* /*event*/)
{
    MouseReset();
}
