/*
 * Checks messages in two ways. By default they are only recorded and get prepared answers, but
 * after treatMessagesAsDialogs they come up as real FmMsg forms that callbacks operate. That call
 * therefore has to come before the first message of a test that looks at the form. The About test
 * follows a chain of dialogs in the same manner.
 */
#include "app/services/messages.h"

#include "app/services/message_form.h"
#include "app/services/project.h"
#include "app/shell/about.h"
#include "tests/support/app_test.h"
#include "texts/frame.h"

#include <QGridLayout>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Messages = AppTest;
using About = AppTest;

TEST_F(Messages, OneRaisedUnderAQuestionWaitsAndGetsItsOwnAnswer)
{
    treatMessagesAsDialogs();
    Answer later = Answer::None;
    onNextDialog<FmMsg>([&later](FmMsg& first) {
        // The timer is started before the nested question, because that call does not return until
        // its own form has been answered. When the timer fires, the first form must still be on
        // top, and only its Yes lets the second one appear.
        QTimer::singleShot(30, &first, [&first] {
            EXPECT_EQ(DlgTop(), &first);
            first.BtYes->click();
        });
        later = MsgAskYesNoCancel(Text::OutOfMemory);
    });
    // Registered before the first question is asked, so it is ready for the second form while the
    // nested call is waiting.
    onNextDialog<FmMsg>([](FmMsg& second) { second.BtCancel->click(); });

    EXPECT_EQ(MsgAskYesNo(Text::AskCloseServer), Answer::Yes);
    EXPECT_EQ(later, Answer::Cancel);
    EXPECT_TRUE(PrjIsIdle());
}

TEST_F(Messages, AQuestionEndsOnlyByAButton)
{
    treatMessagesAsDialogs();
    onNextDialog<FmMsg>([](FmMsg& form) {
        // Neither Escape nor closing answers a question. Return does, and it gives Yes.
        QTest::keyClick(&form, Qt::Key_Escape);
        form.close();
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Return);
    });
    EXPECT_EQ(MsgAskYesNoCancel(Text::AskCloseServer), Answer::Yes);

    onNextDialog<FmMsg>([](FmMsg& form) { form.close(); });
    // A notice may be closed without a button, and the result is then None.
    EXPECT_EQ(MsgShowForm(MessageStyle::Notice, "Done", Text::OutOfMemory), Answer::None);

    // Hidden behind its back, a message ends as closed, and the next one comes up as usual.
    onNextDialog<FmMsg>([](FmMsg& form) { form.hide(); });
    EXPECT_EQ(MsgShowForm(MessageStyle::Notice, "Gone", Text::OutOfMemory), Answer::None);
    EXPECT_FALSE(MsgIsShowing());
    EXPECT_TRUE(PrjIsIdle());
    onNextDialog<FmMsg>([](FmMsg& form) { QTest::keyClick(&form, Qt::Key_Return); });
    EXPECT_EQ(MsgShowForm(MessageStyle::Notice, "Next", Text::OutOfMemory), Answer::Ok);
}

TEST_F(Messages, HelpOpensTheTopicOfTheMessage)
{
    treatMessagesAsDialogs();
    onNextDialog<FmMsg>([](FmMsg& form) {
        form.BtHelp->click();
        const auto* viewer = form.findChild<QTextBrowser*>();
        ASSERT_NE(viewer, nullptr);
        // The viewer is searched for among the children of the message, which must stay open
        // beside its help.
        EXPECT_TRUE(viewer->toPlainText().startsWith("Server mode"));
        EXPECT_TRUE(form.isVisible());
    });
    MsgAskYesNo(Text::AskCloseServer);
}

TEST_F(Messages, TheFormFitsItsText)
{
    treatMessagesAsDialogs();
    onNextDialog<FmMsg>([](FmMsg& form) {
        EXPECT_GE(form.width(), 200);
        // The gap left of OK equals the gap right of Help, so the row of buttons is centered to
        // within 2 pixels.
        EXPECT_NEAR(form.BtOk->x(), form.width() - form.BtHelp->geometry().right(), 2);
        // "<b>" has to appear as typed, and Qt would otherwise be free to take it as markup.
        EXPECT_EQ(form.LbMsg->textFormat(), Qt::PlainText);
    });
    MsgShowText("<b>", Text::OutOfMemory);

    onNextDialog<FmMsg>([](FmMsg& form) {
        // A long text wraps at the width of the screen less 274 pixels. The form then grows
        // downwards and keeps its buttons below the text.
        EXPECT_EQ(form.LbMsg->width(), form.screen()->geometry().width() - 274);
        EXPECT_GT(form.LbMsg->height(), 3 * form.fontMetrics().height());
        EXPECT_GT(form.BtOk->y(), form.LbMsg->geometry().bottom());
    });
    MsgShowText(QString("word ").repeated(150), Text::OutOfMemory);
}

TEST_F(Messages, OneAnswerServesASeries)
{
    // One prepared answer serves two questions, as the second repeats the stored answer without a
    // new message. After the reset the question is asked again, so two messages are counted in
    // all.
    answerNext(Answer::No);
    EXPECT_EQ(MsgAskOnce(Text::AskCloseServer), Answer::No);
    EXPECT_EQ(MsgAskOnce(Text::AskCloseServer), Answer::No);
    MsgAskOnceReset();
    answerNext(Answer::Yes);
    EXPECT_EQ(MsgAskOnce(Text::AskCloseServer), Answer::Yes);
    EXPECT_EQ(takeMessages().size(), 2U);
}

TEST_F(Messages, AFailureNamesItsProcedure)
{
    MsgProcError("ProgrAdjEstim", 11, "Division by zero");
    EXPECT_THAT(takeFailures(), ElementsAre("Program Failure: ProgrAdjEstim( )\nError = 11\n -> Division by zero"));
    // Failures are collected apart from the messages.
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(About, EnterAndEscapeLeadToTheFileVersions)
{
    // Removed before the versions are read, so that row 10 has to show question marks.
    std::filesystem::remove(folder / "kw47wav.so");
    onNextDialog<FmAbout>([](FmAbout& about) {
        EXPECT_EQ(about.LbVers->text(), "Version 5.1");
        // The keys do not take the About form away at once. It is still visible here, and the form
        // with the versions is handled by the next callback.
        QTest::keyClick(&about, Qt::Key_Return);
        QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_TRUE(about.isVisible());
    });
    onNextDialog<FmInfo>([](FmInfo& info) {
        const auto cell = [&info](int row, int column) {
            // The cast is unchecked, so each cell asked for must exist and hold a QLabel.
            return static_cast<QLabel*>(info.Rows->itemAtPosition(row, column)->widget())->text();
        };
        EXPECT_EQ(cell(7, 0) + ' ' + cell(7, 1), "kw47gen.so 5.1.0.1");
        EXPECT_EQ(cell(10, 0) + ' ' + cell(10, 2), "kw47wav.so ?.?.?.?");
        for (int row = 12; row < 18; ++row)
            EXPECT_TRUE(cell(row, 1).front().isDigit()) << row;
    });
    acceptNextDialog();
    AboutShow();
}

}  // namespace
