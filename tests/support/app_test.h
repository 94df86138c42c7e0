// The whole program inside the test's process, started in a program folder of its own, idle and not connected. A
// stand-in for the user answers whatever it shows:
//
//     TEST_F(Grid, CancelKeepsTheLines)
//     {
//         onNextDialog<FmGrid>([](FmGrid& dialog) {
//             dialog.ChGrid[AxisX]->click();
//             dialog.BtCancel->click();
//         });
//         WinCmdGrid();
//         EXPECT_THAT(takeMessages(), IsEmpty());
//     }
//
// Notices are acknowledged and noted. A dialog or question that was not announced fails the test, and so do one that
// was announced and never came, and a failure box that was not taken. The program starts once in a process.
#pragma once

#include "app/services/messages.h"
#include "kw47/text_id.h"
#include "tests/basics.h"

#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

void PrintTo(TextId id, std::ostream* out);
void PrintTo(const QString& text, std::ostream* out);

class AppTest : public testing::Test {
public:
    AppTest();
    ~AppTest() override;

protected:
    /// Starts the program. To prepare its folder first, override this and call it last.
    void SetUp() override;
    void TearDown() override;

    /// The program folder, with the libraries and the help file. Tests may put files of their own into it.
    const ScratchFolder folder;

    /// Announces a question. Several are answered in the order of the calls.
    void answerNext(Answer answer);

    /// Announces a dialog, of ours or of the toolkit, or a pop-up menu. `use` runs when it is on the screen; if that
    /// leaves it open, it is cancelled. Several are served in the order of the calls.
    template <typename Form>
    void onNextDialog(std::function<void(Form&)> use)
    {
        expectWindow([use = std::move(use)](QWidget& window) {
            auto* form = dynamic_cast<Form*>(&window);
            ASSERT_NE(form, nullptr) << "Another dialog came: " << window.windowTitle().toStdString();
            use(*form);
        });
    }

    /// From now on messages are announced and served like any other dialog.
    void treatMessagesAsDialogs();

    /// From now on nobody answers: the test deals with every window itself.
    void dismissUser();

    /// Announces a dialog that is accepted as it comes.
    void acceptNextDialog();

    /// The help ids of the messages and questions since the last call.
    std::vector<TextId> takeMessages();
    QString lastMessageText() const;

    /// The texts of the plain failure and warning boxes since the last call.
    std::vector<QString> takeFailures();

    /// Lets events run until `condition` holds. False after ten seconds of real time.
    [[nodiscard]] static bool waitUntil(const std::function<bool()>& condition);

private:
    class User;

    void expectWindow(std::function<void(QWidget&)> use);

    std::unique_ptr<User> m_user;
};
