/*
 * Opens setup windows from sample data, sends them key, clipboard, input-method, drop and size
 * events, and then reads the record that SuRecord gives for the window. In that record UserText is
 * a single string in which a NUL ends each line, so the expected literals show where the grid has
 * broken the text. Files that must be refused are checked by the message they leave and by the
 * absence of a window. Windows are named by number, and 0 stands for none.
 */
#include "app/screens/setup/setup_window.h"

#include "app/screens/setup/setup_form.h"
#include "app/screens/setup/text_box.h"
#include "app/services/status.h"
#include "app/windows/dispatch.h"
#include "app/windows/kind_ops.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "tests/app/screens/setup_samples.h"
#include "tests/app/screens/shown.h"
#include "tests/support/app_test.h"
#include "texts/setups.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;

using SetupWindow = AppTest;

SetupTextBox* TextBox(int window)
{
    return SuSelectForm(window).TbSetup;
}

TEST_F(SetupWindow, AFileOpensWithItsOwnModelWhateverIsConnected)
{
    // The 30 characters do not all survive: 16 fill the first line and 6 the second, and four line
    // ends bring the text to 26. The -3 does not survive either, since the record holds memory
    // number 0.
    const int window = OpenSetup("557C", -3, std::string(30, 'n'));
    EXPECT_EQ(WinModelName(window), "BRASK557C");
    EXPECT_EQ(SuRecord(window).MemoryNo, 0);
    EXPECT_EQ(SuRecord(window).UserText, std::string(16, 'n') + '\0' + std::string(6, 'n') + "\0\0\0"s);
    EXPECT_FALSE(TextBox(window)->isHidden());
    EXPECT_FALSE(WinIsModified(window));

    EXPECT_TRUE(TextBox(OpenSetup("557", 1, "Name"))->isHidden());
}

TEST_F(SetupWindow, ADamagedFileGivesItsMessageAndNoWindow)
{
    const std::string good = SetupFileOf("311", 1, "Name");
    // Cuts the file at each length from nothing up to one byte short. The full length is left out
    // because it is the valid file.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ParseSetupFile(platform::asBytes(good).first(size))) << size;

    // The offsets follow the layout written out further down: a tag of 4 bytes, an 8-byte version,
    // a 2-byte length, then the name. Byte 10 belongs to the little-endian double, where F0 to F8
    // turns 1.0 into 1.5. Byte 13 is the high byte of the length, so 0x80 sets its sign. Byte 20
    // is 14 + 6, the first digit of the model after "BRASK ".
    const std::tuple<int, std::string, TextId> changes[] = {
        {0, "X", Text::MsgSetupFileUnreadable},
        {10, "\xF8", Text::MsgSetupFileUnreadable},  // version 1.5
        {13, "\x80", Text::MsgSetupFileUnreadable},  // a negative length
        {20, "999", Text::MsgSetupFileUnknownModel},
    };
    for (const auto& [offset, bytes, message] : changes) {
        // Replaces as many bytes as it inserts, so the file keeps its length and only the changed
        // field can be the reason for the refusal.
        EXPECT_EQ(OpenSetupFile(std::string(good).replace(offset, bytes.size(), bytes)), 0);
        EXPECT_THAT(takeMessages(), ElementsAre(message)) << offset;
    }

    // A setup longer than any stream holds, and a file far longer than its fields can be, though both are there.
    platform::ByteWriter tooLong;
    // Both lengths agree with what follows them, 16 characters of name and 16384 zeros, so the
    // reader cannot refuse this file for being cut short.
    tooLong.text("SET_").f64(1).u16(16).text("BRASK 311;V07.04").zeros(4).u16(1).u16(16384).zeros(16384).u16(0);
    EXPECT_EQ(OpenSetupFile(std::string(platform::asText(tooLong.bytes()))), 0);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupFileUnreadable));
    const ScratchFolder folder;
    WriteFile(folder / "a.set", good);
    // Growing the file appends zeros behind the valid setup, so its beginning is still good and
    // its size alone is wrong.
    std::filesystem::resize_file(folder / "a.set", std::uintmax_t{600} << 20);
    EXPECT_FALSE(SuRdFile(folder / "a.set"));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSetupFileUnreadable));
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(SetupWindow, PastedAndComposedTextObeysTheGrid)
{
    const int window = OpenSetup("311");
    QGuiApplication::clipboard()->setText("ABCDEFGHIJKL");
    QTest::keyClick(TextBox(window), Qt::Key_V, Qt::ControlModifier);
    // The grid here has six lines of nine characters: twelve pasted letters break after the I, and
    // six NULs close the six lines.
    EXPECT_EQ(SuRecord(window).UserText, "ABCDEFGHI\0JKL\0\0\0\0\0"s);
    EXPECT_TRUE(WinIsModified(window));

    // The control character is dropped, while "\r\n" and the single "\r" each count as one line
    // break.
    QGuiApplication::clipboard()->setText("\x16+\r\nx\ry");
    QTest::keyClick(TextBox(window), Qt::Key_Insert, Qt::ShiftModifier);
    // Input methods deliver finished text in an event of its own, not as key presses, so this path
    // needs its own check. The caret stands behind the y: eight digits fill that line to nine
    // characters, and "89" moves to the next.
    QInputMethodEvent composed;
    composed.setCommitString("0123456789");
    QCoreApplication::sendEvent(TextBox(window), &composed);
    EXPECT_EQ(SuRecord(window).UserText, "ABCDEFGHI\0JKL+\0x\0y01234567\0"
                                         "89\0\0"s);
}

TEST_F(SetupWindow, DroppedTextGoesWhereItFallsAndObeysTheGrid)
{
    const int window = OpenSetup("540-347", 0, "end");
    // Puts the caret behind "end", so that text inserted at the caret would show up in the wrong
    // place. The drop itself falls at the left edge, in front of "end".
    TextBox(window)->moveCursor(QTextCursor::End);
    QMimeData dragged;
    dragged.setText("0123456789");
    QDragEnterEvent enter({0, 2}, Qt::MoveAction, &dragged, Qt::LeftButton, {});
    QDropEvent drop(QPointF(0, 2), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, {});
    // A scroll area receives drag and drop through its viewport, so the events go there and not to
    // the text box.
    QCoreApplication::sendEvent(TextBox(window)->viewport(), &enter);
    QCoreApplication::sendEvent(TextBox(window)->viewport(), &drop);
    // The single line holds 11 characters. With "end" taking three, only eight of the ten digits
    // fit.
    EXPECT_EQ(SuRecord(window).UserText, "01234567end\0"s);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the source must keep what did not fit";
}

TEST_F(SetupWindow, KeysEditTheTextOnlyWhileTheProgramIsIdle)
{
    const int window = OpenSetup("311", 0, "one\0two\0"s);
    WinDraw(window, true);
    // Return adds no line to the full grid of six: it only takes the caret to the start of "two",
    // so the window stays unmodified. The Backspace below depends on that position.
    QTest::keyClick(TextBox(window), Qt::Key_Return);
    {
        // While this object lives the program counts as busy, and the text box must ignore keys.
        const CommandScope command;
        QTest::keyClick(TextBox(window), 'x');
        QTest::keyClick(TextBox(window), Qt::Key_Delete);
    }
    // Runs what may have been queued, so that a key which was merely postponed would be noticed
    // too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(WinIsModified(window));

    QTest::keyClick(TextBox(window), Qt::Key_Backspace);
    QTest::keyClicks(TextBox(window), "12345");
    // Backspace removes the break and joins "onetwo" with the caret behind "one". The five digits
    // make eleven characters, so the line breaks after nine and "wo" moves down.
    EXPECT_EQ(SuRecord(window).UserText, "one12345t\0wo\0\0\0\0\0"s);

    TextBox(window)->selectAll();
    EXPECT_TRUE(SuKindOps().CopySelectedText(window));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("one12345t\nwo"));
    TextBox(window)->cut();  // as the pop-up menu does
    QCoreApplication::processEvents();
    // Cutting everything leaves the six line ends, as an empty text still has its six lines.
    EXPECT_EQ(SuRecord(window).UserText, std::string(6, '\0'));
    EXPECT_FALSE(SuKindOps().CopySelectedText(window));
}

TEST_F(SetupWindow, TheViewShrinksUntilItFits)
{
    for (const char* model : {"311", "557C", "540-347"}) {
        const int window = OpenSetup(model, 1, "Name");
        const SetupWindowRecord& record = SuRecord(window);
        // Copied before the resizing, because record is a reference and its font changes with the
        // window.
        const float usualSize = record.ViewFont.Size;
        for (const QSize size : {QSize(425, 132), QSize(260, 100)}) {
            WinSetGraphSize(window, size.width(), size.height());
            EXPECT_EQ(ClientSize(window), size);
            // With the caret behind the last character, a visible caret and a scroll position of 0
            // show that the end of the text fits without scrolling.
            TextBox(window)->moveCursor(QTextCursor::End);
            EXPECT_TRUE(TextBox(window)->rect().contains(TextBox(window)->cursorRect())) << model;
            EXPECT_EQ(TextBox(window)->verticalScrollBar()->value(), 0) << model;
            EXPECT_LT(TextBox(window)->geometry().right(), record.IdRect.Left) << model;
            EXPECT_LT(TextBox(window)->geometry().bottom(), size.height()) << model;
        }
        EXPECT_LT(record.ViewFont.Size, usualSize) << model;
    }

    WinSetViewDb(false, ActiveWindow);
    // The setting reaches windows opened later as well: the new one starts with an IdWidth of 0.
    EXPECT_EQ(SuRecord(OpenSetup("311")).IdWidth, 0);
}

TEST_F(SetupWindow, ACopyHasTheTextAndTheColors)
{
    const int window = OpenSetup("313", 1, "WWW");
    // Colors have red in the lowest byte, so 0x00FFFF is yellow and 0x0000FF is red. The checks
    // below compare them with qRgb(255, 255, 0) and qRgb(255, 0, 0).
    SuSetColor(0x00FFFF, window, 0, false);
    SuSetColor(0x0000FF, window, 3, true);
    platform::DeviceContext copy;
    WinRender(window, copy, false);

    EXPECT_EQ(copy.pixel(0, 0), 0x00FFFFU);
    // The indexed format lists the colors in use. Exactly two entries mean that the letters have
    // no blended edge pixels.
    const QImage text = copy.image().copy(TextBox(window)->geometry()).convertToFormat(QImage::Format_Indexed8);
    EXPECT_THAT(text.colorTable(), testing::UnorderedElementsAre(qRgb(255, 255, 0), qRgb(255, 0, 0)));
    // The color that was set with true is also the text color of a window opened afterwards.
    EXPECT_EQ(SuRecord(OpenSetup("313")).ColText, 0x0000FFU);
}

}  // namespace
