#include "app/services/message_form.h"

#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/services/project.h"
#include "texts/common.h"
#include "texts/frame.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>

namespace {

constexpr int Gap = 16;
constexpr int IconSize = 32;
constexpr int LeastWidthTwips = 3000;
constexpr int ButtonWidth = 80;
/// What a text leaves free of the screen's width before it is wrapped.
constexpr int ScreenMargin = 274;

/// An answer's button has the help context of the message plus this.
constexpr int HelpOffset(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return 4;
    case Answer::No:
        return 6;
    case Answer::Cancel:
        return 2;
    default:
        return 1;
    }
}

constexpr int HelpButtonOffset = 5;

const FmMsg* OpenForm = nullptr;

}  // namespace

FmMsg::FmMsg(MessageStyle style, const QString& text, TextId helpId)
    : Dialog(helpId, style == MessageStyle::Notice ? CloseBox::Shown : CloseBox::Removed)
{
    setWindowTitle(platform::toScreen(AppTitle));
    setDesignSize(LeastWidthTwips, 0);
    layout()->setContentsMargins(Gap, Gap, Gap, Gap);
    section().setSpacing(Gap);
    addContent(style, text);

    const auto row = beginRow();
    row.layout->setSpacing(Gap);
    row.layout->addStretch();
    if (style == MessageStyle::Notice) {
        BtOk = addAnswer(Answer::Ok, Text::MessageOk, Text::HintOk);
    } else {
        BtYes = addAnswer(Answer::Yes, Text::MessageYes, Text::MessageYesHint);
        BtNo = addAnswer(Answer::No, Text::MessageNo, Text::MessageNoHint);
    }
    if (style == MessageStyle::YesNoCancel)
        BtCancel = addAnswer(Answer::Cancel, Text::MessageCancel, Text::MessageCancelHint);
    BtHelp = addButton(Text::MessageHelp, Text::HintHelp, [this] { onHelp(); });
    BtHelp->setMinimumWidth(std::max(ButtonWidth, BtHelp->sizeHint().width()));
    HlpAttach(*BtHelp, helpId + HelpButtonOffset, Text::HintHelp);
    row.layout->addStretch();

    (BtOk ? BtOk : BtYes)->setDefault(true);
    setEscapeButton(BtOk);
    OpenForm = this;
}

FmMsg::~FmMsg()
{
    FmMsg::onUnload();
}

bool FmMsg::showing()
{
    return OpenForm != nullptr;
}

void FmMsg::addContent(MessageStyle style, const QString& text)
{
    const auto row = beginRow();
    row.layout->setSpacing(Gap);

    const bool question = style != MessageStyle::Notice;
    QLabel* icon = addLabel(question ? Text::MessageQuestionIcon : Text::MessageNoticeIcon);
    icon->setPixmap(FrmIcon(question ? "frame/question" : "frame/notice").pixmap(IconSize));

    LbMsg = new QLabel;
    LbMsg->setTextFormat(Qt::PlainText);
    LbMsg->setText(QString(text).replace("\r\n", "\n").replace('\r', '\n'));
    if (const int widest = screen()->geometry().width() - ScreenMargin; LbMsg->sizeHint().width() > widest) {
        LbMsg->setWordWrap(true);
        LbMsg->setFixedSize(widest, LbMsg->heightForWidth(widest));
    }
    row.layout->addWidget(LbMsg, 1);
}

QPushButton* FmMsg::addAnswer(Answer answer, TextId text, TextId hint)
{
    QPushButton* button = addButton(text, hint, [this, answer] {
        m_answer = answer;
        DlgClose(*this, DialogResult::Accepted);
    });
    button->setMinimumWidth(std::max(ButtonWidth, button->sizeHint().width()));
    HlpAttach(*button, id() + HelpOffset(answer), hint);
    return button;
}

// A waiting message goes on from here: its caller sits in an event loop inside that of this form.
void FmMsg::onUnload()
{
    if (OpenForm == this)
        OpenForm = nullptr;
}

// Ctrl+C copies the text, as the plain boxes do.
void FmMsg::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        QApplication::clipboard()->setText(LbMsg->text());
    else
        Dialog::keyPressEvent(event);
}
