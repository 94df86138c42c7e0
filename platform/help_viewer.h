// The window that shows the topics of a help file.
#pragma once

#include "platform/help_file.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTextBrowser;

namespace platform {

class HelpViewer : public QDialog {
public:
    struct Texts {
        QString caption;
        QString back;
        QString contents;
        QString close;
    };

    /// It can be used beside `owner` even when that is modal, and deletes itself when closed.
    HelpViewer(QWidget* owner, HelpFile file, int contentsTopic, const Texts& texts);

    /// An id without a topic shows the contents.
    void showTopic(int context);

    int currentTopic() const { return m_history.empty() ? 0 : m_history.back(); }

private:
    void goBack();
    void display();

    HelpFile m_file;
    int m_contentsTopic;
    std::vector<int> m_history;
    QTextBrowser* m_browser;
    QPushButton* m_back;
};

}  // namespace platform
