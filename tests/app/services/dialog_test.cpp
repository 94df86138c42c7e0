/*
 * Shows real dialogs and steers them from callbacks. onNextDialog stores a callback that runs once
 * a dialog of the given type is up, and it has to be registered before DlgShow, which returns only
 * when the dialog has ended. Messages and failures raised on the way are collected and taken out
 * by the test that expects them. The last tests check how texts expand their markers and how
 * missing libraries are reported.
 */
#include "app/link/connection.h"
#include "app/link/models.h"
#include "app/services/dialog.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "platform/help_viewer.h"
#include "tests/support/app_test.h"
#include "texts/common.h"
#include "texts/frame.h"
#include "texts/remote.h"

#include <QFontMetrics>
#include <QPointer>
#include <QTest>
#include <QWindow>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Has the usual buttons and one more whose handler throws. That button also carries a help topic
// of its own, which the F1 tests use.
struct Sample : Dialog {
    explicit Sample(CloseBox closeBox = CloseBox::Shown) : Dialog(Text::ControlCaption, closeBox)
    {
        Faulty = addButton(Text::ControlAutoset, Text::ControlAutosetHint, [] { throw std::range_error("too far"); });
        addButtons(Ok | Cancel | Help);
    }

    QPushButton* Faulty;
};

using Dialogs = AppTest;

TEST_F(Dialogs, EndWithTheResultOfTheWayOut)
{
    const std::pair<std::function<void(Sample&)>, DialogResult> ways[] = {
        {[](Sample& dialog) { QTest::keyClick(dialog.BtOk, Qt::Key_Return); }, DialogResult::Accepted},
        {[](Sample& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, DialogResult::Cancelled},
        {[](Sample& dialog) { dialog.close(); }, DialogResult::Cancelled},
    };
    for (const auto& [leave, result] : ways) {
        onNextDialog<Sample>([&leave = leave](Sample& dialog) {
            // An open dialog keeps the program from being idle. The second check still runs inside
            // the callback, so it sees the state before DlgShow has returned.
            EXPECT_FALSE(PrjIsIdle());
            leave(dialog);
            EXPECT_TRUE(PrjIsIdle()) << "The dialog leaves the stack as soon as it closes.";
        });
        EXPECT_EQ(DlgShow<Sample>(), result);
    }
}

TEST_F(Dialogs, AreWideEnoughForTheirCaptions)
{
    struct Captioned : Sample {
        explicit Captioned(const QString& caption) { setWindowTitle(caption); }
    };
    // The window title takes no part in the layout of the buttons, so a short and a very long
    // caption are tried. The width is compared with the caption in bold plus 60 pixels.
    for (const QString& caption : {QString("OK"), QString(60, 'W')}) {
        onNextDialog<Captioned>([&caption](Captioned& dialog) {
            QFont bold = dialog.font();
            bold.setBold(true);
            EXPECT_GT(dialog.width(), QFontMetrics(bold).horizontalAdvance(caption) + 60) << caption.size();
        });
        DlgShow<Captioned>(caption);
    }
}

TEST_F(Dialogs, WithoutCloseBoxStayOpen)
{
    onNextDialog<Sample>([](Sample& dialog) {
        // The refused close leaves the dialog usable, and OK must still end it with its normal
        // result.
        EXPECT_FALSE(dialog.close());
        dialog.BtOk->click();
    });
    EXPECT_EQ(DlgShow<Sample>(Dialog::CloseBox::Removed), DialogResult::Accepted);
}

TEST_F(Dialogs, SuspendTheBusyState)
{
    // The busy state lasts as long as this object. The dialog lifts it while it is open, and
    // afterwards both the state and its text must be back.
    const BusyStatus busy("Working");
    onNextDialog<Sample>([](Sample&) { EXPECT_FALSE(StatIsBusy()); });
    DlgShow<Sample>();
    EXPECT_TRUE(StatIsBusy());
    EXPECT_EQ(StatText(), " Working");
}

TEST_F(Dialogs, SurviveAFailingHandler)
{
    onNextDialog<Sample>([](Sample& dialog) {
        // The exception must not escape from the click: it becomes a recorded failure, and the
        // next line can still press OK.
        dialog.Faulty->click();
        dialog.BtOk->click();
    });
    EXPECT_EQ(DlgShow<Sample>(), DialogResult::Accepted);
    const auto failures = takeFailures();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_THAT(failures[0].toStdString(), testing::AllOf(HasSubstr("Program Failure: "), HasSubstr(" -> too far")));
}

TEST_F(Dialogs, OpenTheirHelpTopics)
{
    onNextDialog<Sample>([](Sample& dialog) {
        dialog.BtHelp->click();
        auto* viewer = dynamic_cast<platform::HelpViewer*>(dialog.findChild<QDialog*>());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->currentTopic(), 10907);
        // F1 on a button asks for that button's topic, whereas the Help button above asks for the
        // general one. The pointer is still valid here because the open viewer is used again.
        QTest::keyClick(dialog.Faulty, Qt::Key_F1);
        EXPECT_EQ(viewer->currentTopic(), 10900);
    });
    DlgShow<Sample>();

    // Without the help file the request ends in a message.
    std::filesystem::remove(HelpFilePath());
    HlpShowContext(nullptr, Text::ControlCaption);
    EXPECT_THAT(takeMessages(), ElementsAre(TextId{12500}));
}

TEST_F(Dialogs, LeaveTheirHelpOpenWhenTheyEnd)
{
    // A QPointer turns null when its object is destroyed, so it would reveal a viewer that went
    // down with the dialog that owned it.
    QPointer<platform::HelpViewer> viewer;
    const auto openHelp = [&viewer](Sample& dialog) {
        QTest::keyClick(dialog.Faulty, Qt::Key_F1);
        viewer = dynamic_cast<platform::HelpViewer*>(dialog.findChild<QDialog*>());
        ASSERT_NE(viewer, nullptr);
    };
    onNextDialog<Sample>([&](Sample& outer) {
        // Registered from inside the outer dialog, so that it serves the inner one. When the inner
        // dialog ends the viewer passes to the outer, and after that to the main frame.
        onNextDialog<Sample>(openHelp);
        DlgShow<Sample>();
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->parentWidget(), &outer) << "It takes input beside the dialog that is still open.";
        EXPECT_TRUE(viewer->isVisible());
    });
    DlgShow<Sample>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->parentWidget(), MfMain);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowHandle()->transientParent(), MfMain->windowHandle()) << "It stays in front of the frame.";
    EXPECT_EQ(viewer->currentTopic(), 10900);

    HlpShowContext(MfMain, Text::ProgramTitle);
    EXPECT_EQ(MfMain->findChildren<platform::HelpViewer*>().size(), 1U)
        << "The main frame's F1 goes on in the same viewer.";
    EXPECT_EQ(viewer->currentTopic(), TextNumber(Text::ProgramTitle));
}

using Language = AppTest;

TEST_F(Language, ExpandsMarkersButNotInArguments)
{
    // A doubled "@" is no escape: the first one stays as text and "@1" is still expanded. An
    // unknown marker and a lone "@" at the end also stay as they are.
    EXPECT_EQ(LangExpand("@@1 @4 @3 @"), "@Mervalind @4 Quandrelix @");
    InsSetModel(InstrumentType::Brask551);
    EXPECT_EQ(LangExpand("@3"), "BRASK551");
    // The argument contains "@1" and "%s" and must come out unchanged, since a path may contain
    // such characters.
    EXPECT_EQ(LangText(Text::LibraryNotFound, {std::filesystem::path("Ω@1%s")}), "Ω@1%s  library not found.");
}

using Libraries = AppTest;

TEST_F(Libraries, ReportOnlyTheFirstThatIsMissingOrBroken)
{
    EXPECT_TRUE(LibCheckAll({Library::Wav, Library::Img}));
    // One library is missing and another is replaced by a file that cannot be loaded. The check of
    // all three reports only the first of them.
    std::filesystem::remove(folder / "kw47fft.so");
    std::filesystem::remove(folder / "kw47kwf.so");
    WriteFile(folder / "kw47kwf.so", "no library");

    EXPECT_FALSE(LibCheckAll({Library::Wav, Library::Fft, Library::Kwf}));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LibraryNotFound));
    EXPECT_EQ(lastMessageText(), "kw47fft.so  library not found.");
    // Asked for alone, the unloadable library gets the same message as a missing one, although its
    // file exists.
    EXPECT_FALSE(LibCheck(Library::Kwf));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LibraryNotFound));
}

}  // namespace
