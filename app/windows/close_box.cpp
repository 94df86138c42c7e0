#include "app/windows/close_box.h"

#include "app/services/main_window.h"
#include "app/windows/document_form.h"

#include <QChildEvent>
#include <QMenuBar>
#include <QPointer>
#include <QStyleOptionComplex>

namespace {

/// Where the buttons of a maximised document window stand in the menu bar.
constexpr Qt::Corner ButtonsCorner = Qt::TopRightCorner;

const DocumentForm* MaximisedForm()
{
    for (QMdiSubWindow* window : MfClient->subWindowList()) {
        if (window->isMaximized() && !window->isMinimized())
            return dynamic_cast<const DocumentForm*>(window);
    }
    return nullptr;
}

/// The buttons that the toolkit shows in the menu bar for a window with these flags, chosen as it chooses them.
QStyleOptionComplex ButtonsOption(const QWidget& buttons, Qt::WindowFlags flags)
{
    QStyleOptionComplex option;
    option.initFrom(&buttons);
    option.subControls = QStyle::SC_MdiCloseButton;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        option.subControls |= QStyle::SC_MdiMinButton;
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        option.subControls |= QStyle::SC_MdiNormalButton;
    return option;
}

/// Watches the buttons that come into the menu bar, and paints their close box grey when it is to be.
class MenuBarButtons : public QObject {
public:
    explicit MenuBarButtons(QMenuBar& bar) : QObject(&bar), m_bar(bar)
    {
        bar.installEventFilter(this);
        if (QWidget* buttons = bar.cornerWidget(ButtonsCorner))
            buttons->installEventFilter(this);
    }

    void update() const
    {
        if (QWidget* buttons = m_bar.cornerWidget(ButtonsCorner))
            buttons->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_bar) {
            if (event->type() == QEvent::ChildAdded) {
                if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                    child->installEventFilter(this);
            }
            return false;
        }
        if (event->type() != QEvent::Paint || watched != m_bar.cornerWidget(ButtonsCorner))
            return false;
        const DocumentForm* form = MaximisedForm();
        if (!form || form->closeEnabled())
            return false;
        // The buttons as they are, then the close box faded over the menu bar without it.
        watched->event(event);
        paintGrey(*static_cast<QWidget*>(watched), form->windowFlags());
        return true;
    }

private:
    void paintGrey(QWidget& buttons, Qt::WindowFlags flags) const
    {
        const QStyleOptionComplex option = ButtonsOption(buttons, flags);
        QStyle& style = *buttons.style();
        const QRect close = style.subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, &buttons);
        QPixmap bar(close.size());
        bar.fill(Qt::transparent);
        m_bar.render(&bar, QPoint(), QRegion(close.translated(buttons.pos())), QWidget::DrawWindowBackground);

        QPainter painter(&buttons);
        painter.setClipRect(close);
        painter.drawPixmap(close.topLeft(), bar);
        FrmPaintFaded(painter, close, buttons.size(), [&](QPainter& button) {
            style.drawComplexControl(QStyle::CC_MdiControls, &option, &button, &buttons);
        });
    }

    QMenuBar& m_bar;
};

}  // namespace

void FrmPaintFaded(QPainter& painter, const QRect& box, QSize size, const std::function<void(QPainter&)>& draw)
{
    constexpr double DisabledOpacity = 0.35;
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    {
        QPainter picturePainter(&picture);
        draw(picturePainter);
    }
    painter.save();
    painter.setOpacity(DisabledOpacity);
    painter.drawPixmap(box, picture, box);
    painter.restore();
}

void FrmUpdateMenuBarCloseBox()
{
    static QPointer<MenuBarButtons> watcher;
    if (!watcher)
        watcher = new MenuBarButtons(*MfWindow->menuBar());
    watcher->update();
}
