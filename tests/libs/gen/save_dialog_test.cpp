/*
 * Drives the modal dialog of GenFileSaveDlg from inside its own event loop. A timer set before the
 * call fires once the dialog is up, looks up its widgets, runs the test's callback and then closes
 * whatever is still open, so the call returns. Tests adjust `request` first and compare the
 * returned path, which is empty after a cancel.
 */
#include "kw47/save_dialog.h"
#include "tests/basics.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SaveDialog : public testing::Test {
protected:
    /// Shows the dialog, and cancels it if `use` leaves it open.
    std::filesystem::path run(const std::function<void()>& use)
    {
        // Has to be queued before GenFileSaveDlg, which does not return until the dialog is
        // closed. The captured references stay valid because this function waits for that.
        QTimer::singleShot(0, [&] {
            // `dialog` and `name` are set here, so they may be used only from within `use`.
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            name = dialog->findChild<QLineEdit*>("fileNameEdit");
            use();
            if (dialog->isVisible())
                dialog->reject();
        });
        return GenFileSaveDlg(request);
    }

    void press(QDialogButtonBox::StandardButton button)
    {
        dialog->findChild<QDialogButtonBox*>()->button(button)->click();
    }

    std::filesystem::path saveAs(const QString& typed)
    {
        return run([&] {
            name->setText(typed);
            press(QDialogButtonBox::Save);
        });
    }

    const ScratchFolder folder;
    // Filters are pairs of a label and its patterns. FilterIndex 2 means the second pair, whose
    // first pattern, *.CSV, supplies ".csv"; with 0 the first pair applies.
    SaveDialogRequest request{
        .Filters = "Documents|*.KWF|Tables|*.CSV;*.TXT|Texts|*.TXT|", .FilterIndex = 0, .Folder = folder.path()};
    QFileDialog* dialog = nullptr;
    QLineEdit* name = nullptr;
};

TEST_F(SaveDialog, CompletesANameWithoutExtension)
{
    // The dot in the folder name must not pass for an extension of "Motor".
    std::filesystem::create_directory(folder / "Sub.Folder");
    EXPECT_EQ(saveAs("Motor"), folder / "Motor.kwf");
    EXPECT_EQ(saveAs("MixedCase Doc"), folder / "MixedCase Doc.kwf");
    EXPECT_EQ(saveAs("Motor.Bmp"), folder / "Motor.Bmp");
    request.FilterIndex = 2;
    EXPECT_EQ(saveAs("Sub.Folder/Motor"), folder / "Sub.Folder/Motor.csv");
    EXPECT_EQ(run([] {}), "");
}

TEST_F(SaveDialog, TheExtensionFollowsTheType)
{
    request.Name = "Motor.csv";
    request.FilterIndex = 2;
    // One step down from the second type selects the third, whose *.TXT replaces the extension the
    // name already had.
    const auto chooseNextType = [&] {
        QTest::keyClick(dialog->findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
        press(QDialogButtonBox::Save);
    };
    EXPECT_EQ(run(chooseNextType), folder / "Motor.txt");
}

TEST_F(SaveDialog, AsksBeforeOverwritingTheCompletedName)
{
    WriteFile(folder / "Motor.kwf", "");
    QString question;
    // Answering No returns to the save dialog, which `run` then cancels; hence the empty path.
    const auto refuse = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        question = box->text();
        box->button(QMessageBox::No)->click();
    };
    EXPECT_EQ(run([&] {
                  // Queued before the press, because the click does not return until the message
                  // box has been answered.
                  QTimer::singleShot(0, dialog, refuse);
                  name->setText("Motor");
                  press(QDialogButtonBox::Save);
              }),
              "");
    EXPECT_TRUE(question.contains("Motor.kwf")) << question.toStdString();
}

TEST_F(SaveDialog, StaysOpenForAFolderThatIsNotThere)
{
    QString warning;
    bool stillOpen = false;
    EXPECT_EQ(run([&] {
                  QTimer::singleShot(0, dialog, [&] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      ASSERT_NE(box, nullptr);
                      warning = box->text();
                      box->button(QMessageBox::Ok)->click();
                  });
                  name->setText("nosuch/Motor");
                  press(QDialogButtonBox::Save);
                  // Must be sampled inside the callback, since `run` rejects an open dialog right
                  // afterwards.
                  stillOpen = dialog->isVisible();
              }),
              "");
    EXPECT_TRUE(stillOpen);
    // The warning names the full path of the folder, not the text as typed.
    EXPECT_TRUE(warning.contains((folder / "nosuch").c_str())) << warning.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / "nosuch"));
}

TEST_F(SaveDialog, HelpLeavesItOpen)
{
    const QWidget* asker = nullptr;
    request.ShowHelp = [&](QWidget* owner) { asker = owner; };
    run([&] {
        press(QDialogButtonBox::Help);
        EXPECT_EQ(asker, dialog);
        EXPECT_TRUE(dialog->isVisible());
    });
}

}  // namespace
