/*
 * Drives modal file dialogs from inside: answers are queued with `onNextDialog` before the command
 * that opens the dialog, since the command returns only after the dialog is closed. The queued
 * function looks at what the dialog offers and types a name; the test then checks the windows, the
 * last path and the messages.
 */
#include "app/files/file_helpers.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/shell/toolbar.h"
#include "tests/app/files/files_test.h"
#include "texts/frame.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using testing::ElementsAre;

namespace {

class FileDialogs : public FilesTest {
protected:
    // `QFileDialog::accept` is protected, so the call goes through the public `QDialog::accept`,
    // which is virtual and still runs the file dialog's own handling of the name.
    static void enter(QFileDialog& dialog, const QString& name)
    {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name);
        static_cast<QDialog&>(dialog).accept();
    }

    // Takes the first pattern of each filter: of `(*.KWF)` the part after `*.` is `KWF)`, and its
    // first three letters stay.
    static QString typesOf(const QFileDialog& dialog)
    {
        QStringList types;
        for (const QString& filter : dialog.nameFilters())
            types << filter.section("*.", 1, 1).left(3);
        return types.join(' ');
    }
};

TEST_F(FileDialogs, SaveAsOffersWhatFitsAndAsksAgainAfterAWrongType)
{
    const int wave = SampleWaveform();
    FileSetLastPath(data / "Last.TXT");
    onNextDialog<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(typesOf(dialog), "KWF CSV TXT BMP PCX");
        EXPECT_TRUE(dialog.selectedNameFilter().contains("TXT"));
        enter(dialog, "plot.hgl");
    });
    // Queued ahead too, for the dialog that returns once `plot.hgl` is refused. The trailing space
    // must not reach the file name.
    onNextDialog<QFileDialog>([](QFileDialog& dialog) { enter(dialog, "new.txt "); });
    EXPECT_TRUE(FileSaveAsDlg(wave));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgFileTypeUnsupported));
    EXPECT_EQ(LastFilePath.Folder / LastFilePath.Name, data / "new.txt");

    closeAll();
    const int setup = SampleSetup();
    onNextDialog<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(typesOf(dialog), "KWF BMP PCX");
        // The last path is still `new.txt`, a type missing from this list, so no name is proposed.
        EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "");
    });
    EXPECT_FALSE(FileSaveAsDlg(setup));
}

TEST_F(FileDialogs, OpeningSeveralFilesEndsWhereTheUserRefusesAWindow)
{
    ASSERT_EQ(save("1.kwf", {SampleScreen()}), SaveResult::Saved);
    ASSERT_EQ(save("2.kwf", {SampleSetup()}), SaveResult::Saved);
    copy_file(data / "1.kwf", data / "3.kwf");
    while (WinCount(WindowKind::Setup) < WinKindMax(WindowKind::Setup))
        SampleSetup();

    FileSetLastPath(data / "1.kwf");
    onNextDialog<QFileDialog>([](QFileDialog& dialog) { enter(dialog, R"("1.kwf" "2.kwf" "3.kwf")"); });
    answerNext(Answer::No);
    FileCmdOpen();
    // One screen was there before and `1.kwf` adds the second; a third would mean that `3.kwf` was
    // opened after the refusal.
    EXPECT_EQ(WinCount(WindowKind::Screen), 2);
}

TEST_F(FileDialogs, ACommandLeavesTheActiveWindowWhileTheToolbarHasTheFocus)
{
    SampleWaveform();
    const int last = SampleSetup();
    QToolButton& button = *MfMain->PbToolbar->Cm[ToolConnect];
    MfMain->activateWindow();
    // `hasFocus` is true only in the active window, so the activation is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MfMain));
    button.setFocus();  // As it has after a start with a document.
    ASSERT_TRUE(button.hasFocus());

    onNextDialog<QFileDialog>([&](QFileDialog&) { EXPECT_EQ(WinActiveGet(), last); });
    FileCmdOpen();
    EXPECT_EQ(WinActiveGet(), last);
}

TEST_F(FileDialogs, SaveAsKeepsANameOfATypeItDoesNotKnow)
{
    FileSetLastPath(data / "notes.doc");
    onNextDialog<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "notes.doc");
        dialog.reject();
    });
    EXPECT_FALSE(FileSaveAsDlg(SampleSetup()));
}

TEST_F(FileDialogs, UnknownTypesAndUnwritablePlacesAreReported)
{
    // Set beforehand, so that the check below shows a refused load clearing it.
    StatBusyId(Text::BusyWaitingForInterval);
    EXPECT_EQ(reopen("notes.doc"), LoadResult::Stopped);
    EXPECT_FALSE(StatIsBusy());
    EXPECT_EQ(save("missing/a.kwf", {SampleSetup()}), SaveResult::Failed);
    EXPECT_FALSE(FileMakeFolder(data / "missing/inner/", true));
    EXPECT_THAT(takeMessages(),
                ElementsAre(Text::MsgFileTypeUnsupported, Text::MsgFileNotWritable, Text::MsgFolderNotCreated));
    EXPECT_TRUE(lastMessageText().contains("\"inner\""));
}

TEST(FileNames, OnlyPlainNamesAreValid)
{
    EXPECT_TRUE(FileNameValid("Run 1.a"));
    for (const char* name : {"", "..", "a/b", "a\\b", "a?", "a\"b"})
        EXPECT_FALSE(FileNameValid(name)) << name;
}

}  // namespace
