#include "app/services/dialog.h"

#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "platform/graphics.h"
#include "texts/common.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int Margin = 12;
constexpr int Spacing = 8;

struct StandardButton {
    Dialog::Button Kind;
    int TextOffset;
    TextId CommonText;
    TextId Hint;
    QPushButton* Dialog::* Member;
};

/// From top to bottom.
constexpr StandardButton StandardButtons[] = {
    {Dialog::Ok, 1, Text::ButtonOk, Text::HintOk, &Dialog::BtOk},
    {Dialog::Start, 1, Text::ButtonStart, Text::HintStart, &Dialog::BtOk},
    {Dialog::Close, 3, Text::ButtonClose, Text::HintClose, &Dialog::BtClose},
    {Dialog::Cancel, 2, Text::ButtonCancel, Text::HintCancel, &Dialog::BtCancel},
    {Dialog::Help, 5, Text::ButtonHelp, Text::HintHelp, &Dialog::BtHelp},
};

/// The desktop cuts a caption that its title bar cannot hold beside the icon, the three buttons and their spacing,
/// which take about seven lines' height. Captions are drawn in bold.
int CaptionWidth(const QWidget& dialog)
{
    QFont font = dialog.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 7 * metrics.height();
}

}  // namespace

Dialog::Section::Section(Dialog& dialog, QBoxLayout* box, QGroupBox* frame)
    : layout(box), group(frame), m_dialog(dialog)
{
    m_dialog.m_sections.push_back(box);
}

Dialog::Section::~Section()
{
    m_dialog.m_sections.pop_back();
}

Dialog::Dialog(TextId caption, CloseBox closeBox) : m_id(caption), m_closeBox(closeBox), m_sections{new QVBoxLayout}
{
    setWindowTitle(LangText(caption));
    HlpAttach(*this, caption, {});

    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(Margin, Margin, Margin, Margin);
    whole->setSpacing(Margin);
    whole->addLayout(&section(), 1);
    section().setSpacing(Spacing);
}

Dialog::~Dialog()
{
    // The handlers belong to the derived class, which is gone, and controls still signal while they are destroyed.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    QCoreApplication::instance()->disconnect(this);
}

Dialog::Section Dialog::beginGroup(TextId caption, TextId hint)
{
    auto* group = add<QGroupBox>(caption, hint);
    return {*this, new QVBoxLayout(group), group};
}

Dialog::Section Dialog::beginRow()
{
    return beginBox(QBoxLayout::LeftToRight);
}

Dialog::Section Dialog::beginColumn()
{
    return beginBox(QBoxLayout::TopToBottom);
}

Dialog::Section Dialog::beginBox(QBoxLayout::Direction direction)
{
    auto* box = new QBoxLayout(direction);
    section().addLayout(box);
    return {*this, box};
}

Dialog::Section Dialog::beginButtonColumn()
{
    if (!m_buttonColumn) {
        m_buttonColumn = new QVBoxLayout;
        m_buttonColumn->setSpacing(Spacing);
        m_buttonColumn->setAlignment(Qt::AlignTop);
        static_cast<QBoxLayout*>(layout())->addLayout(m_buttonColumn);
    }
    return {*this, m_buttonColumn};
}

void Dialog::bind(QWidget& control, TextId text, TextId hint)
{
    if (auto* label = qobject_cast<QLabel*>(&control))
        label->setTextFormat(Qt::PlainText);
    if (text == TextId{} && hint == TextId{})
        return;
    LangCtrl(control, text);
    if (hint == TextId{})
        HlpSetContext(control, text);
    else
        HlpAttach(control, text == TextId{} ? hint : text, hint);
}

QPushButton* Dialog::addButton(TextId text, TextId hint, std::function<void()> onClick)
{
    auto* button = add<QPushButton>(text, hint);
    onEvent(button, &QPushButton::clicked, std::move(onClick));
    return button;
}

void Dialog::addButtons(int buttons)
{
    for (const StandardButton& standard : StandardButtons) {
        if (buttons & standard.Kind)
            addStandardButton(standard.Kind, m_id + standard.TextOffset);
    }
}

QPushButton* Dialog::addStandardButton(Button kind, TextId text)
{
    const StandardButton& standard = *std::ranges::find(StandardButtons, kind, &StandardButton::Kind);
    const bool accepts = kind != Help && kind != Cancel;
    const auto handler = accepts ? &Dialog::onAccept : kind == Cancel ? &Dialog::onCancel : &Dialog::onHelp;

    const auto column = beginButtonColumn();
    QPushButton* button = addButton(text, standard.Hint, [this, handler] { (this->*handler)(); });
    if (button->text().isEmpty())
        button->setText(LangText(standard.CommonText));
    button->setDefault(accepts);
    return this->*standard.Member = button;
}

void Dialog::setDesignSize(int width, int height)
{
    m_designSize = QSize(width, height) / TwipsPerPixel;
}

void Dialog::setResizable(QSize size)
{
    m_resizable = true;
    beginButtonColumn().layout->setAlignment({});
    resize(size);
}

void Dialog::fixSize()
{
    auto* whole = static_cast<QBoxLayout*>(layout());
    whole->activate();
    const QSize missing =
        QSize(std::max(m_designSize.width(), CaptionWidth(*this)), m_designSize.height()) - whole->sizeHint();
    if (missing.width() > 0)
        section().addStrut(section().sizeHint().width() + missing.width());
    if (missing.height() > 0)
        whole->addStrut(m_designSize.height() - 2 * Margin);
    // A dialog that hides or shows controls while it is open follows them.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    whole->activate();
}

void Dialog::prepare(QWidget* owner)
{
    setParent(owner, windowFlags());
    FrmTrimSysMenu(*this, m_closeBox == CloseBox::Removed);
    if (m_resizable)
        setWindowFlag(Qt::WindowMaximizeButtonHint);
    else
        fixSize();
    FrmCenter(*this);
    LangForm(*this, m_id, {});
    setModal(true);
}

void Dialog::onAccept()
{
    DlgClose(*this, DialogResult::Accepted);
}

void Dialog::onCancel()
{
    DlgClose(*this, DialogResult::Cancelled);
}

void Dialog::onCloseBox()
{
    if (m_closeBox == CloseBox::Shown)
        DlgClose(*this, DialogResult::Cancelled);
}

void Dialog::onHelp()
{
    HlpShowContext(this, m_id + HelpTopicOffset);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    QPushButton* button = m_escapeButton.value_or(BtCancel ? BtCancel : BtClose ? BtClose : BtOk);
    if (button && button->isVisible())
        button->click();
}

void Dialog::closeEvent(QCloseEvent* event)
{
    reject();
    event->setAccepted(closing());
}

void Dialog::reject()
{
    if (!closing())
        Guarded("Dialog::onCloseBox", [this] { onCloseBox(); });
}
