#include "app/windows/document_form.h"

#include "app/services/forms.h"
#include "app/services/guard.h"
#include "app/services/help.h"
#include "app/services/main_window.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/close_box.h"
#include "app/windows/closing.h"
#include "app/windows/description/description.h"
#include "app/windows/description/line_box.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/kind_ops.h"
#include "app/windows/placement.h"
#include "app/windows/stepping.h"
#include "app/windows/window_table.h"
#include "platform/code_page.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <stdexcept>

namespace {

/// Indexed by window number. The main frame's client area owns the forms.
std::array<QPointer<DocumentForm>, MaxWindows + 1> Forms;

/// New windows without a stored position are staggered, and start again at the corner after this many.
constexpr int StaggeredPlaces = 8;

bool IsCursorPadKey(int key)
{
    return key >= Qt::Key_Home && key <= Qt::Key_PageDown;
}

}  // namespace

DocumentForm::DocumentForm(int window)
    : Client(new QWidget), PbGraph(new PictureBox(Client)), LnDescr(new QWidget(Client)), m_number(window)
{
    PbGraph->setFocusPolicy(Qt::StrongFocus);
    PbGraph->installEventFilter(this);
    LnDescr->setAutoFillBackground(true);
    LnDescr->hide();
    for (int line = 0; line < MaxDescrLines; ++line)
        TbDescr[line] = new LineBox(*this, line);

    Client->setAutoFillBackground(true);
    setWidget(Client);
    trimSystemMenu();

    // The toolkit also deactivates a window when a dialog or another program takes the focus. Commands must still find
    // it then, so it stays the active window until another one takes over.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
            becomeActive();
    });
}

DocumentForm::~DocumentForm()
{
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    PbGraph->removeEventFilter(this);
}

/// Runs the handler of an event, during which the window may be closed.
template <typename Handler>
void DocumentForm::handle(std::string_view name, Handler&& handler)
{
    if (WinForm(m_number) != this)
        return;
    ++m_runningHandlers;
    Guarded(name, handler);
    if (--m_runningHandlers == 0 && m_number == 0)
        deleteLater();
}

/// The keys that close a window belong to the main menu.
void DocumentForm::trimSystemMenu()
{
    for (QAction* action : systemMenu()->actions()) {
        if (action->isCheckable())  // "Stay on Top"
            systemMenu()->removeAction(action);
    }
    m_closeAction = systemMenu()->actions().constLast();
    m_closeAction->setShortcuts(QList<QKeySequence>());
}

void DocumentForm::load()
{
    const RedrawingScope redrawing(m_number);
    MfClient->addSubWindow(this);
    ensurePolished();
    const int offset = (m_number - 1) % StaggeredPlaces * contentsMargins().top();
    move(offset, offset);

    if (DocumentForm* previous = WinForm(ActiveWindow); previous && previous != this)
        previous->onDeactivate();
    WinActiveSet(m_number);
    onLoad();
    // The toolkit repaints a title bar from what it last showed while the form is being resized, so an icon put on
    // by the first drawing, which may size the form, would not be seen: the kind's icon is there from the start.
    WinApplyIcon(m_number);
    WinApplyPlacement(m_number);
    show();
    MfClient->setActiveSubWindow(this);
    PbGraph->setFocus();
    FrmPlaceGraph(*this);
    WinOnActivate(m_number);
    onActivate();
}

void DocumentForm::unload()
{
    if (std::exchange(m_number, 0) == ActiveWindow) {
        WinOnDeactivate();
        QList<QMdiSubWindow*> stack = MfClient->subWindowList(QMdiArea::StackingOrder);
        stack.removeOne(this);
        if (!stack.isEmpty())
            static_cast<DocumentForm*>(stack.constLast())->activate();
    }
    onUnload();
    MfClient->removeSubWindow(this);
    if (m_runningHandlers == 0)
        deleteLater();
}

void DocumentForm::activate()
{
    MfClient->setActiveSubWindow(this);
    becomeActive();
}

void DocumentForm::becomeActive()
{
    if (ActiveWindow == m_number)
        return;
    handle("WinOnActivate", [this] {
        if (DocumentForm* previous = WinForm(ActiveWindow))
            previous->onDeactivate();
        WinOnActivate(m_number);
        onActivate();
    });
}

int DocumentForm::clientWidth() const
{
    return contentsRect().width();
}

int DocumentForm::clientHeight() const
{
    return contentsRect().height();
}

void DocumentForm::setClientSize(int width, int height)
{
    if (isNormal())
        setNormalRect({pos(), QSize(std::max(width, 1), std::max(height, 1)).grownBy(contentsMargins())});
}

int DocumentForm::leastClientWidth() const
{
    const QMargins frame = contentsMargins();
    return minimumSizeHint().width() - frame.left() - frame.right();
}

QRect DocumentForm::normalRect() const
{
    return isNormal() ? geometry() : m_normalRect;
}

void DocumentForm::setNormalRect(const QRect& rect)
{
    m_normalRect = rect;
    m_normalRectChanged = !isNormal();
    if (isNormal()) {
        // The toolkit would make the window as narrow as asked, even narrower than the buttons of its title bar.
        m_normalRect.setSize(rect.size().expandedTo(minimumSizeHint()));
        setGeometry(m_normalRect);
        noteSize();
    }
}

/// A hidden form gets its resize events late. So whoever sizes the form reports that at once, and each size counts
/// once.
void DocumentForm::noteSize()
{
    const QSize size = isMinimized() ? QSize() : contentsRect().size();
    if (std::exchange(m_notedSize, size) != size)
        handle("WinOnResize", [this] { WinOnResize(m_number); });
}

void DocumentForm::setCaption(const std::string& caption)
{
    m_caption = caption;
    // A single "[*]" would be the toolkit's placeholder for a star.
    setWindowTitle(platform::toScreen(caption).replace("[*]", "[*][*]"));
}

void DocumentForm::setIcon(std::string_view name)
{
    if (std::exchange(m_iconName, name) != name)
        setWindowIcon(FrmIcon(name));
}

void DocumentForm::enableClose(bool enable)
{
    if (m_closeAction->isEnabled() == enable)
        return;
    m_closeAction->setEnabled(enable);
    update(closeBox(titleBar()));
    FrmUpdateMenuBarCloseBox();
}

bool DocumentForm::closeEnabled() const
{
    return m_closeAction->isEnabled();
}

QStyleOptionTitleBar DocumentForm::titleBar() const
{
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    bar.titleBarFlags = windowFlags();
    bar.titleBarState = windowState();
    bar.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    const bool active = mdiArea() && mdiArea()->activeSubWindow() == this;
    if (active) {
        bar.state |= QStyle::State_Active;
        bar.titleBarState |= QStyle::State_Active;
    } else {
        bar.state &= ~QStyle::State_Active;
    }
    bar.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    const int border = style()->styleHint(QStyle::SH_TitleBar_NoBorder, &bar, this) ? 0 : 4;
    const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this) + (border > 0 ? 4 : 0);
    bar.rect = QRect(border, border, width() - 2 * border, height - (isMinimized() ? 2 : 1) * border);
    return bar;
}

QRect DocumentForm::closeBox(const QStyleOptionTitleBar& bar) const
{
    return isMaximized() ? QRect()
                         : style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, this);
}

void DocumentForm::paintEvent(QPaintEvent* event)
{
    QMdiSubWindow::paintEvent(event);
    QStyleOptionTitleBar bar = titleBar();
    const QRect close = closeBox(bar);
    if (m_closeAction->isEnabled() || !close.isValid())
        return;

    // The bar without the button, and the button faded over it.
    QPainter painter(this);
    painter.setClipRect(close);
    bar.subControls = QStyle::SC_TitleBarLabel;
    style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, this);
    bar.subControls = QStyle::SC_TitleBarCloseButton;
    FrmPaintFaded(painter, close, size(),
                  [&](QPainter& button) { style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &button, this); });
}

void DocumentForm::setHelpIds(TextId form, TextId description)
{
    HlpSetContext(*this, form);
    for (LineBox* box : TbDescr)
        HlpSetContext(*box, description);
}

void DocumentForm::onKeyUp(const QKeyEvent& event)
{
    if (DocKeyUpHook)
        DocKeyUpHook(event);
}

void DocumentForm::onGraphKeyDown(const QKeyEvent& event)
{
    WinOnGraphKeyDown(m_number, event);
}

void DocumentForm::onGraphMouseMove(const QMouseEvent& /*event*/)
{
    MouseReset();
}

bool DocumentForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (const auto& key = *static_cast<QKeyEvent*>(event); !key.isAutoRepeat())
            handle("MnKeyUp", [&] { onKeyUp(key); });
        event->accept();
        return true;
    case QEvent::Resize:
        QMdiSubWindow::event(event);
        noteSize();
        return true;
    case QEvent::WindowStateChange:
        stateChangeEvent(*static_cast<QWindowStateChangeEvent*>(event));
        return true;
    default:
        return QMdiSubWindow::event(event);
    }
}

void DocumentForm::stateChangeEvent(QWindowStateChangeEvent& event)
{
    // An "override" is a step on the toolkit's way to the new state.
    const bool requested = !event.isOverride();
    if (requested && !(event.oldState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        m_normalRect = geometry();
    QMdiSubWindow::event(&event);
    if (!requested)
        return;
    if (isNormal() && m_normalRectChanged)
        setNormalRect(m_normalRect);
    noteSize();
    if (isMaximized())
        FrmUpdateMenuBarCloseBox();
    // A minimised form is not redrawn, which would otherwise bring the menus up to date; yet the arrangements that
    // apply have changed with it.
    if (isMinimized())
        handle("MnUpdateAll", MnUpdateAll);
    // The toolkit hides the form during the change. If a status text was painted meanwhile, it has concluded that
    // nothing covers the form's background, and would paint that over the graph. Placing the graph makes it look again.
    PbGraph->setGeometry(PbGraph->geometry());
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event)
{
    return watched == PbGraph ? graphEvent(*event) : QMdiSubWindow::eventFilter(watched, event);
}

/// Whether the event ends here.
bool DocumentForm::graphEvent(QEvent& event)
{
    const auto mouse = [&](void (DocumentForm::*handler)(const QMouseEvent&)) {
        handle("PbGraph_Mouse", [&] { (this->*handler)(static_cast<QMouseEvent&>(event)); });
        event.accept();
        return true;
    };

    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return mouse(&DocumentForm::onGraphMouseDown);
    case QEvent::MouseMove:
        return mouse(&DocumentForm::onGraphMouseMove);
    case QEvent::MouseButtonRelease:
        return mouse(&DocumentForm::onGraphMouseUp);
    case QEvent::MouseButtonDblClick:
        return mouse(&DocumentForm::onGraphDoubleClick);
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(event);
        if (!key.isAutoRepeat())
            DescrJustRemoved = false;
        handle("PbGraph_KeyDown", [&] { onGraphKeyDown(key); });
        // Passed on, these keys would scroll the main frame's client area.
        return IsCursorPadKey(key.key());
    }
    case QEvent::KeyRelease:
        if (const auto& key = static_cast<QKeyEvent&>(event); !key.isAutoRepeat()) {
            handle("MnKeyUp", [&] { onKeyUp(key); });
            handle("PbGraph_KeyUp", [&] { onGraphKeyUp(key); });
        }
        return true;
    default:
        return false;
    }
}

void DocumentForm::closeEvent(QCloseEvent* event)
{
    // Never the toolkit's closing: the form goes together with its slot.
    event->ignore();
    handle("WinOnQueryUnload", [this] {
        if (WinOnQueryUnload(m_number))
            WinClose(m_number);
    });
}

DocumentForm& WinBindForm(int window)
{
    if (!WinInUse(window))
        throw std::out_of_range("There is no window " + std::to_string(window) + ".");
    if (DocumentForm* form = Forms[window])
        return *form;

    DocumentForm* form = WinOps(window)->MakeForm(window);
    Forms[window] = form;
    form->load();
    return *form;
}

DocumentForm* WinForm(int window)
{
    return WinInUse(window) ? Forms[window].data() : nullptr;
}

void WinUnloadForm(int window)
{
    if (DocumentForm* form = std::exchange(Forms.at(window), nullptr))
        form->unload();
}

void FrmPlaceGraph(DocumentForm& form)
{
    DescrFitFont(form.number(), form.clientWidth());
    const int height = form.clientHeight() - DescrHeightPx(form.number());
    form.PbGraph->setGeometry(0, 0, std::max(form.clientWidth(), 1), std::max(height, 1));
}

void FrmSetBackColor(QWidget& widget, Color color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, platform::toRgb(color));
    widget.setPalette(palette);
}
