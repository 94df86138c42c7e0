/*
 * Shows help topics as pages in a text browser, with a history of visited ids whose last entry is
 * the page on screen. Links, the contents button and callers go through `showTopic`, which extends
 * the history, while `goBack` shortens it; both use `display` to render the page and respace it.
 * The window stays hidden until the first `showTopic`.
 */
#include "platform/help_viewer.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

namespace platform {
namespace {

/// Markdown comes out of the toolkit's reader with its blocks touching each other and with boxed tables.
void loosen(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable()) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            // The reader leaves the style at none, which draws only the outer edge at the right and the bottom.
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QPalette().mid());
            format.setBorder(1);
            format.setCellPadding(4);
            format.setBottomMargin(8);
            table->setFormat(format);
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        // The title that `display` puts first gets no gap above it.
        format.setTopMargin(format.headingLevel() > 0 && block != document.begin() ? 14 : 0);
        format.setBottomMargin(block.textList() ? 4 : 8);
        cursor.setBlockFormat(format);
    }
}

}  // namespace

HelpViewer::HelpViewer(QWidget* owner, HelpFile file, int contentsTopic, const Texts& texts)
    : QDialog(owner),
      m_file(std::move(file)),
      m_contentsTopic(contentsTopic),
      m_browser(new QTextBrowser),
      m_back(new QPushButton(texts.back))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(texts.caption);
    resize(640, 560);

    auto* contents = new QPushButton(texts.contents);
    auto* close = new QPushButton(texts.close);
    // Push buttons in a dialog are auto-default, so Enter would otherwise press one of them.
    for (QPushButton* button : {m_back, contents, close})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);

    // The browser would otherwise try to open `12300` as a document. The click is still signalled,
    // and a target that is no number becomes 0.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(14);
    m_browser->document()->setIndentWidth(22);
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { showTopic(link.path().toInt()); });
    connect(m_back, &QPushButton::clicked, this, &HelpViewer::goBack);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(m_contentsTopic); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpViewer::showTopic(int context)
{
    if (!m_file.find(context))
        context = m_contentsTopic;
    // Asking again for the page on screen adds no entry, so Back leads to a different page.
    if (context != currentTopic())
        m_history.push_back(context);
    display();
    show();
    raise();
    activateWindow();
}

void HelpViewer::goBack()
{
    // Needs an earlier entry to return to; `display` disables the button when only one is left.
    m_history.pop_back();
    display();
}

void HelpViewer::display()
{
    const HelpFile::Topic* topic = m_file.find(currentTopic());
    m_browser->setMarkdown(topic ? "## " + topic->title + "\n\n" + topic->markdown : QString());
    // `setMarkdown` builds new blocks, so the spacing has to be applied after it each time.
    loosen(*m_browser->document());
    m_back->setEnabled(m_history.size() > 1);
}

}  // namespace platform
