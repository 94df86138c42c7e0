#include "app/services/help.h"

#include "app/services/guard.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "platform/help_viewer.h"
#include "texts/common.h"
#include "texts/frame.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTextDocument>
#include <QWhatsThis>

#include <optional>

namespace {

constexpr char ContextProperty[] = "helpContext";
constexpr char HintProperty[] = "statusHint";

const QWidget* ParentInWindow(const QWidget* widget)
{
    return widget->isWindow() ? nullptr : widget->parentWidget();
}

/// The widget's own value, or else that of the nearest parent in the same window.
QVariant Inherited(const QWidget* widget, const char* property)
{
    for (; widget; widget = ParentInWindow(widget)) {
        if (QVariant value = widget->property(property); value.isValid())
            return value;
    }
    return {};
}

TextId ContextOf(const QWidget& widget)
{
    return TextId{Inherited(&widget, ContextProperty).toInt()};
}

/// A dialog or message may have a topic only for its Help button.
std::optional<TextId> TopicOf(const platform::HelpFile& file, const QWidget& widget)
{
    const TextId context = ContextOf(widget);
    if (file.find(TextNumber(context)))
        return context;
    if (widget.isWindow() && file.find(TextNumber(context + HelpTopicOffset)))
        return context + HelpTopicOffset;
    return std::nullopt;
}

/// F1 opens the topic of the innermost control that has one.
void ShowTopicFor(QWidget& control)
{
    std::optional<TextId> topic;
    if (const auto file = platform::HelpFile::load(HelpFilePath())) {
        for (const QWidget* widget = &control; widget && !topic; widget = ParentInWindow(widget))
            topic = TopicOf(*file, *widget);
    }
    HlpShowContext(control.window(), topic.value_or(Text::ProgramTitle));
}

/// Sees the events of all widgets, also the mouse moves over disabled ones and over those that do not track the mouse.
class HelpFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        return Guarded("HelpFilter", [&] { return serve(static_cast<QWidget&>(*watched), *event); });
    }

private:
    static bool serve(QWidget& widget, QEvent& event)
    {
        switch (event.type()) {
        case QEvent::MouseMove:
            showHint(widget, static_cast<QMouseEvent&>(event).position().toPoint());
            return false;
        case QEvent::KeyPress:
            return serveHelpKey(widget, static_cast<QKeyEvent&>(event));
        case QEvent::QueryWhatsThis:
        case QEvent::WhatsThis:
            return serveWhatsThis(widget, static_cast<QHelpEvent&>(event));
        default:
            return false;
        }
    }

    /// A move that a child ignores comes again for each of its parents; the hint is always that of the child.
    static void showHint(const QWidget& widget, QPoint position)
    {
        const QWidget* child = widget.childAt(position);
        if (const QVariant hint = Inherited(child ? child : &widget, HintProperty); hint.isValid())
            StatShowText(hint.toString());
    }

    static bool serveHelpKey(QWidget& widget, const QKeyEvent& event)
    {
        if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier || ContextOf(widget) == TextId{})
            return false;
        ShowTopicFor(widget);
        return true;
    }

    static bool serveWhatsThis(const QWidget& widget, QHelpEvent& event)
    {
        if (ContextOf(widget) == TextId{})
            return false;
        event.accept();
        if (event.type() == QEvent::WhatsThis)
            HlpShowPopup(event.globalPos(), ContextOf(widget), Inherited(&widget, HintProperty).toString());
        return true;
    }
};

/// A viewer opened from a dialog would be deleted with it. When the dialog ends, the viewer moves to the window
/// beneath, where it stays in its place and goes on taking input, and so on down to the main frame.
class ViewerKeeper : public QObject {
public:
    ViewerKeeper(platform::HelpViewer& viewer, QWidget& owner) : QObject(&viewer), m_viewer(viewer)
    {
        owner.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == m_viewer.parentWidget())
            Guarded("ViewerKeeper", [&] { rehome(static_cast<QWidget&>(*watched)); });
        return false;
    }

private:
    void rehome(QWidget& owner)
    {
        owner.removeEventFilter(this);
        QWidget* beneath = owner.parentWidget() ? owner.parentWidget()->window() : MfWindow;
        if (beneath == &owner)
            beneath = nullptr;
        // A frame that has not been shown yet gets its native window now, so that the viewer stays in front of it.
        if (beneath)
            beneath->winId();
        const QPoint place = m_viewer.pos();
        const bool shown = m_viewer.isVisible();
        m_viewer.setParent(beneath, m_viewer.windowFlags());
        m_viewer.move(place);
        if (beneath && beneath != MfWindow)
            beneath->installEventFilter(this);
        if (shown)
            m_viewer.show();
    }

    platform::HelpViewer& m_viewer;
};

/// A pop-up has room for the first paragraph of a topic.
QString PopupText(TextId context, const QString& hint)
{
    const auto file = platform::HelpFile::load(HelpFilePath());
    const auto* topic = file ? file->find(TextNumber(context)) : nullptr;
    if (!topic)
        return Qt::convertFromPlainText(hint.isEmpty() ? LangText(context).remove('&') : hint, Qt::WhiteSpaceNormal);
    QTextDocument document;
    document.setMarkdown(topic->markdown.section("\n\n", 0, 0));
    return "<b>" + topic->title.toHtmlEscaped() + "</b>" +
           Qt::convertFromPlainText(document.toPlainText(), Qt::WhiteSpaceNormal);
}

}  // namespace

std::filesystem::path HelpFilePath()
{
    return AppDir() / "kw47win.hlp";
}

void HlpInstall()
{
    static QPointer<HelpFilter> filter;
    if (!filter)
        filter = new HelpFilter(qApp);
    qApp->installEventFilter(filter);
}

void HlpSetContext(QWidget& control, TextId context)
{
    control.setProperty(ContextProperty, TextNumber(context));
}

void HlpSetHint(QWidget& control, const QString& hint)
{
    control.setProperty(HintProperty, hint);
}

void HlpAttach(QWidget& control, TextId context, TextId hint)
{
    HlpSetContext(control, context);
    HlpSetHint(control, LangText(hint));
}

void HlpShowContext(QWidget* owner, TextId context)
{
    auto file = platform::HelpFile::load(HelpFilePath());
    if (!file) {
        if (!MsgIsShowing())
            MsgOutOfMemory();
        return;
    }
    // Only a child of the topmost modal window takes input, so a new owner gets a new viewer.
    static QPointer<platform::HelpViewer> viewer;
    if (viewer && (viewer->parentWidget() != owner || !viewer->isVisible()))
        std::exchange(viewer, nullptr)->close();
    if (!viewer) {
        viewer = new platform::HelpViewer(owner, std::move(*file), TextNumber(Text::ProgramTitle),
                                          {LangText(Text::HelpViewerCaption), LangText(Text::HelpViewerBack),
                                           LangText(Text::HelpViewerContents), LangText(Text::ButtonClose)});
        if (owner && owner != MfWindow)
            new ViewerKeeper(*viewer, *owner);
    }
    viewer->showTopic(TextNumber(context));
}

void HlpShowPopup(const QPoint& screenPosition, TextId context, const QString& hint)
{
    QWhatsThis::showText(screenPosition, PopupText(context, hint));
}

void MnWhatsThisMode()
{
    QWhatsThis::enterWhatsThisMode();
}
