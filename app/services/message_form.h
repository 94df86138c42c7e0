// The form of all messages and questions: an icon, the text, and a centred row of buttons.
#pragma once

#include "app/services/dialog.h"
#include "app/services/messages.h"

class FmMsg : public Dialog {
public:
    FmMsg(MessageStyle style, const QString& text, TextId helpId);
    ~FmMsg() override;

    QLabel* LbMsg = nullptr;
    QPushButton* BtYes = nullptr;
    QPushButton* BtNo = nullptr;

    /// Whether any message form is open.
    static bool showing();

    Answer answer() const { return m_answer; }

private:
    void addContent(MessageStyle style, const QString& text);
    QPushButton* addAnswer(Answer answer, TextId text, TextId hint);
    void onUnload() override;
    void keyPressEvent(QKeyEvent* event) override;

    Answer m_answer = Answer::None;
};
