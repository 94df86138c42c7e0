#include "app/services/messages.h"

#include "app/services/dialog_stack.h"
#include "app/services/language.h"
#include "app/services/message_form.h"
#include "app/services/project.h"
#include "platform/clock.h"
#include "texts/frame.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

Answer AskOnceAnswer = Answer::None;

/// Ctrl+C copies the text, as the message form does.
class PlainBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy))
            QApplication::clipboard()->setText(text());
        else
            QMessageBox::keyPressEvent(event);
    }
};

void ShowPlainBox(QMessageBox::Icon icon, const QString& text)
{
    PlainBox box(icon, platform::toScreen(AppTitle), QString(text).replace('\r', '\n'), QMessageBox::Ok,
                 QApplication::activeModalWidget());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

Answer MsgShowForm(MessageStyle style, const platform::ScreenText& text, TextId helpId)
{
    while (MsgIsShowing())
        platform::waitForEvent(std::chrono::seconds(1));
    FmMsg form(style, text, helpId);
    DlgShowModal(form);
    return form.answer();
}

bool MsgIsShowing()
{
    return FmMsg::showing();
}

void MsgShowText(const platform::ScreenText& text, TextId helpId)
{
    MsgShowForm(MessageStyle::Notice, text, helpId);
}

void MsgShowId(TextId id)
{
    MsgShowText(LangText(id), id);
}

void MsgShowId1(TextId id, const platform::ScreenText& argument)
{
    MsgShowText(LangText(id, {argument}), id);
}

void MsgShowId2(TextId id, const platform::ScreenText& first, const platform::ScreenText& second)
{
    MsgShowText(LangText(id, {first, second}), id);
}

void MsgOutOfMemory()
{
    MsgShowId(Text::OutOfMemory);
}

void MsgShowErrCode(TextId id)
{
    MsgShowText(LangText(id), Text::MessageFailureTopic);
}

void MsgShowErrCode(const std::exception& failure)
{
    MsgShowText(QString::fromLocal8Bit(failure.what()), Text::MessageFailureTopic);
}

Answer MsgAskYesNo(TextId id)
{
    return MsgShowForm(MessageStyle::YesNo, LangText(id), id);
}

Answer MsgAskYesNo1(TextId id, const platform::ScreenText& argument)
{
    return MsgShowForm(MessageStyle::YesNo, LangText(id, {argument}), id);
}

Answer MsgAskYesNoCancel(TextId id)
{
    return MsgShowForm(MessageStyle::YesNoCancel, LangText(id), id);
}

Answer MsgAskOnce(TextId id)
{
    if (AskOnceAnswer == Answer::None)
        AskOnceAnswer = MsgAskYesNo(id);
    return AskOnceAnswer;
}

Answer MsgAskOnceAnswer()
{
    return AskOnceAnswer;
}

void MsgAskOnceReset()
{
    AskOnceAnswer = Answer::None;
}

void MsgNoMemory()
{
    ShowPlainBox(QMessageBox::NoIcon, "Insufficient memory.");
}

void MsgPlainWarning(const platform::ScreenText& text)
{
    ShowPlainBox(QMessageBox::Warning, text);
}

void MsgProgramFailure(std::string_view procedure, const platform::ScreenText& text)
{
    ShowPlainBox(QMessageBox::NoIcon, "Program Failure: " + platform::toScreen(procedure) + "( )\n" + text);
}

void MsgProcError(std::string_view procedure, int number, const platform::ScreenText& description)
{
    MsgProgramFailure(procedure, QString("Error = " + QString::number(number) + "\n -> " + description));
}
