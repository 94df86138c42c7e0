/*
 * Drives the description editor below a window's graph by real key and mouse events, then compares
 * its lines, caret and selection with the expected ones. Most tests are tables of cases run by
 * check, which fills the lines through start, sends the keys through press and reads the outcome
 * back through shown, in one notation for both ends. Each line has a LineBox of its own, so moves,
 * selections and joins across lines are the editor's work and not the box's. The remaining tests
 * cover the font that fits the text, the room the form gives it, and its stored form.
 */
#include "app/files/document.h"
#include "app/services/forms.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/windows/closing.h"
#include "app/windows/description/editor.h"
#include "app/windows/dispatch.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "platform/fonts.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <QClipboard>
#include <QTest>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Lines = std::vector<std::string>;

// As long as a line can get in the sample waveform window; one more character wraps.
const std::string Full(72, 'x');
const Lines ThreeLines{"0123456789", "abcdefghij", "ABCDEFGHIJ"};

class Description : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window = SampleWaveform();
    }

    /// A "|" marks the caret.
    void start(Lines lines)
    {
        // Without a mark in the lines, the caret goes to the start of the first one.
        std::pair caret(0, 0);
        for (int line = 0; line < std::ssize(lines); ++line) {
            if (const std::size_t column = lines[line].find('|'); column != std::string::npos) {
                caret = {line, static_cast<int>(column)};
                // The mark is taken out before the lines reach the editor, so its column is the
                // caret's column in the remaining text.
                lines[line].erase(column, 1);
            }
        }
        Describe(window, lines);
        // The cases of a table share one window, so a selection left by the case before has to go
        // before the caret is placed.
        DescrSelClear(window);
        DescrSetCaret(window, caret.first, caret.second);
    }

    /// The lines, with brackets around what is selected, and otherwise a "|" at the caret.
    Lines shown() const
    {
        Lines lines = DescrLines(window);
        for (int line = 0; line < std::ssize(lines); ++line) {
            const LineBox& box = DescrBox(window, line);
            if (box.hasSelection())
                lines[line].insert(box.end(), "]").insert(box.start(), "[");
            else if (line == DescrFocusLine(window))
                lines[line].insert(box.start(), "|");
        }
        return lines;
    }

    /// Such as "Shift+Down, Ctrl+X".
    void press(const QString& keys) const
    {
        for (const QString& name : keys.split(", ")) {
            const QKeyCombination key = QKeySequence(name)[0];
            // The focus is looked up anew for each key, because the key before may have moved it
            // to another line's box.
            QTest::keyClick(WinForm(window)->focusWidget(), key.key(), key.keyboardModifiers());
        }
    }

    void mouse(QEvent::Type type, int pressedLine, int line, int column) const
    {
        LineBox& box = DescrBox(window, pressedLine);
        const QPoint point(column * DescrCharWidth(window), (line - pressedLine) * box.height() + 3);
        QMouseEvent event(type, point, box.mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    }

    static QString clipboard() { return QApplication::clipboard()->text(); }

    struct Case {
        Lines before;
        const char* keys;
        Lines after;
    };

    void check(const std::vector<Case>& cases)
    {
        for (const auto& [before, keys, after] : cases) {
            start(before);
            press(keys);
            EXPECT_EQ(shown(), after) << keys << " in " << testing::PrintToString(before);
        }
    }

    int window = 0;
};

TEST_F(Description, TypingWrapsThroughFullLines)
{
    const std::string almost(71, 'x');
    // A Tab enters four spaces. Typing at the end of a full line goes on in an empty line below if
    // there is one, and otherwise in a new line. Typing at the front of a full line pushes its
    // last character down, and that goes on as long as the next line is full too: A moves to the
    // second line and B to the third. Typing over a selection across lines doesn't join them, so
    // "ef" stays on its own line.
    check({
        {{"ab|cd"}, "7", {"ab7|cd"}},
        {{"a|"}, "Tab", {"a    |"}},
        {{Full + "|"}, "7", {Full, "7|"}},
        {{Full + "|", "", "end"}, "7", {Full, "7|", "end"}},
        {{"|" + almost + "A", almost + "B", "c"}, "7", {"7|" + almost, "A" + almost, "Bc"}},
        {{"a|bc", "def"}, "Shift+Down, 7", {"a7|", "ef"}},
    });
    EXPECT_TRUE(WinIsModified(window));
}

TEST_F(Description, TenFullLinesRefuseInput)
{
    Lines lines(10, Full);
    // The caret sits in the fourth of ten full lines. With no line to add, a character changes
    // nothing, and Return only takes the caret to the start of the next line instead of splitting.
    lines[3].insert(5, "|");
    Lines afterEnter(10, Full);
    afterEnter[4].insert(0, "|");
    check({{lines, "7", lines}, {lines, "Return", afterEnter}});
}

TEST_F(Description, LinesSplitJoinAndGo)
{
    // A join takes over only what fits: after 70 characters "ab" moves up and "cde" stays. If
    // nothing fits, Backspace just moves the caret up, while Del removes the first character of
    // the next line, or the whole line if it is empty. Ctrl+Y removes the caret's line and keeps
    // the column as far as the line that takes its place, or the one above for the last line, is
    // long enough.
    check({
        {{"hello| world"}, "Return", {"hello", "| world"}},
        {{"0123456789", "|abcde"}, "Backspace", {"0123456789|abcde"}},
        {{std::string(70, 'x'), "|abcde"}, "Backspace", {std::string(70, 'x') + "|ab", "cde"}},
        {{Full, "|abc"}, "Backspace", {Full + "|", "abc"}},
        {{Full + "|", "abc"}, "Del", {Full + "|", "bc"}},
        {{Full + "|", "", "c"}, "Del", {Full + "|", "c"}},
        {{"ab|", "cd"}, "Del, Del, Backspace", {"a|d"}},
        {{"last|"}, "Del", {"last|"}},
        {{"one", "to", "thre|e"}, "Ctrl+Y", {"one", "to|"}},
        {{"o|ne", "two"}, "Ctrl+Y", {"t|wo"}},
    });
}

TEST_F(Description, CaretMovesBetweenLines)
{
    // The column isn't remembered across a shorter line: from column 3, Down stops at column 1 of
    // "e" and stays in column 1 on "fgh".
    check({
        {{"ab", "|cd"}, "Left", {"ab|", "cd"}},
        {{"ab|", "cd"}, "Right", {"ab", "|cd"}},
        {{"abc|d", "e", "fgh"}, "Down, Down", {"abcd", "e", "f|gh"}},
        {{"a|b", "cd"}, "Up, End", {"ab|", "cd"}},
        {{"a|b", "cd"}, "Ctrl+End, Home", {"ab", "|cd"}},
        {{"ab", "c|d"}, "Shift+Left, Ctrl+Home", {"|ab", "cd"}},
    });
    // This also relies on start leaving the window unmodified, since it fills the lines anew for
    // each case.
    EXPECT_FALSE(WinIsModified(window));
}

TEST_F(Description, KeysSelectAcrossLines)
{
    const Lines atTop{"012|3456789", "abcdefghij", "ABCDEFGHIJ"};
    const Lines atBottom{"0123456789", "abcdefghij", "ABCD|EFGHIJ"};
    // One end of the selection stays where it began, so moving back towards it shrinks the
    // selection. The line break counts as a step of its own: from "a|b", three times Shift+Right
    // takes b, the break and c. Going back to the origin leaves a plain caret. Ctrl+Shift+Home
    // extends a selection made upwards, but leaves one that Shift+End made within the first line
    // as it is.
    check({
        {atTop, "Shift+Down, Shift+Down", {"012[3456789]", "[abcdefghij]", "[ABC]DEFGHIJ"}},
        {atTop, "Shift+Down, Shift+Down, Shift+Up", {"012[3456789]", "[abc]defghij", "ABCDEFGHIJ"}},
        {atBottom, "Shift+Up, Shift+Left", {"0123456789", "abc[defghij]", "[ABCD]EFGHIJ"}},
        {atBottom, "Shift+Up, Shift+Up, Shift+Down", {"0123456789", "abcd[efghij]", "[ABCD]EFGHIJ"}},
        {{"a|b", "cd"}, "Shift+Right, Shift+Right, Shift+Right", {"a[b]", "[c]d"}},
        {{"a|b", "cd"}, "Shift+Down, Shift+Left, Shift+Left, Shift+Left", {"a|b", "cd"}},
        {{"ab", "c|d"}, "Shift+Left, Shift+Left, Shift+Left", {"a[b]", "[c]d"}},
        {atTop, "Shift+Down, Ctrl+Shift+End", {"012[3456789]", "[abcdefghij]", "[ABCDEFGHIJ]"}},
        {atBottom, "Shift+Up, Ctrl+Shift+Home", {"[0123456789]", "[abcdefghij]", "[ABCD]EFGHIJ"}},
        {atTop, "Ctrl+Shift+Home", {"[012]3456789", "abcdefghij", "ABCDEFGHIJ"}},
        {atTop, "Shift+End, Ctrl+Shift+Home", {"012[3456789]", "abcdefghij", "ABCDEFGHIJ"}},
    });
}

TEST_F(Description, MouseSelectsAcrossLines)
{
    start(ThreeLines);
    mouse(QEvent::MouseButtonPress, 1, 1, 5);
    mouse(QEvent::MouseMove, 1, 0, 8);
    EXPECT_THAT(shown(), ElementsAre("01234567[89]", "[abcde]fghij", "ABCDEFGHIJ"));
    // Keys are ignored while the button is held, and the drag goes on from its first point
    // afterwards.
    press("7");
    mouse(QEvent::MouseMove, 1, 1, 7);
    EXPECT_THAT(shown(), ElementsAre("0123456789", "abcde[fg]hij", "ABCDEFGHIJ"));
    mouse(QEvent::MouseButtonRelease, 1, 1, 7);

    mouse(QEvent::MouseButtonPress, 0, 0, 5);
    mouse(QEvent::MouseMove, 0, 2, 2);
    mouse(QEvent::MouseButtonRelease, 0, 2, 2);
    press("Ctrl+C");
    EXPECT_EQ(clipboard(), "56789\nabcdefghij\nAB");
}

TEST_F(Description, CutRemovesOnlyEmptiedLines)
{
    // Lines emptied by a cut go, apart from the one that keeps the caret: cutting all of "ab" and
    // "cd" leaves one empty line. If the selection ends at the start of "ef", the caret moves
    // there and both emptied lines go. Lines cut only in part aren't joined, though the clipboard
    // gets the break between them, as in "bc\n".
    check({
        {{"|ab", "cd", "ef"}, "Shift+Down, Shift+End, Ctrl+X", {"|", "ef"}},
        {{"|ab", "cd", "ef"}, "Shift+Down, Shift+Down, Ctrl+X", {"|ef"}},
        {{"a|b", "cd", "ef"}, "Shift+Down, Shift+Down, Return", {"a", "|", "f"}},
        {{"a|bc", "de"}, "Shift+End, Shift+Right, Ctrl+X", {"a|", "de"}},
    });
    EXPECT_EQ(clipboard(), "bc\n");

    start({"|ab", "kept", "cd"});
    // Selecting in the boxes directly leaves a gap that keys can't make. Deletion goes by each
    // line's own selection, so the middle line survives.
    DescrBox(window, 0).select(0, 2);
    DescrBox(window, 2).select(0, 2);
    press("Del");
    EXPECT_THAT(shown(), ElementsAre("|", "kept"));
}

TEST_F(Description, PasteBreaksLinesAndDropsControlCharacters)
{
    // LF, CR LF and a lone CR each break a line, and a break at the end leaves an empty last line.
    // Text is held in one byte per character: the euro sign becomes 80 hex, and a character
    // without a code becomes a question mark. Ten lines of 72 take 720 of the 800 characters, and
    // the rest is dropped.
    const std::pair<QString, Lines> cases[] = {
        {"ab\ncd", {"ab", "cd|"}},
        {"a\r\nb\rc\n", {"a", "b", "c", "|"}},
        {QString::fromStdString("a\tb\0\x07µ€中"s), {"a    b\xB5\x80?|"}},
        {QString(800, 'x'), {Full, Full, Full, Full, Full, Full, Full, Full, Full, Full + "|"}},
    };
    for (const auto& [text, lines] : cases) {
        start({"|"});
        QApplication::clipboard()->setText(text);
        press("Ctrl+V");
        EXPECT_EQ(shown(), lines);
    }
}

TEST_F(Description, OtherKeysGetTheLineBoxsOwnEditing)
{
    // Word moves stay within their box: Ctrl+Left at the start of a line doesn't go to the line
    // above. They also select the space after a word, which the double click below doesn't.
    check({
        {{"ab cd| ef"}, "Ctrl+Left", {"ab |cd ef"}},
        {{"ab |cd ef"}, "Ctrl+Right", {"ab cd |ef"}},
        {{"ab cd ef|"}, "Ctrl+Left, Ctrl+Left", {"ab |cd ef"}},
        {{"ab |cd ef"}, "Ctrl+Shift+Right", {"ab [cd ]ef"}},
        {{"ab cd |ef"}, "Ctrl+Shift+Left", {"ab [cd ]ef"}},
        {{"x", "ab |cd"}, "Ctrl+Left, Ctrl+Left", {"x", "|ab cd"}},
    });

    start({"ab cd ef"});
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease})
        mouse(type, 0, 0, 4);
    EXPECT_EQ(shown(), Lines{"ab [cd] ef"});
    press("Ctrl+C");
    EXPECT_EQ(clipboard(), "cd");
}

TEST_F(Description, ASetupWindowFitsItsDescriptionByItsOwnSteps)
{
    window = SampleSetup();
    Describe(window, {"a"});
    // A reference to the form's own font, so the effect of each fit shows in it.
    FontSpec& font = WinForm(window)->Font;
    const auto lineWidth = [&] { return DescrLineLen(window) * DescrCharWidth(window); };

    // Narrower than the graph, to a width that some size fills exactly: it ends one step below that size.
    font.Size = 4;
    FontSpec larger = font;
    for (int step = 0; step < 3; ++step)
        FrmFontUp(larger);
    const int exact = DescrLineLen(window) * platform::drawingFont(larger).metrics.horizontalAdvance(' ');
    ASSERT_LT(exact, WinGraphWidth(window));
    DescrFitFontTo(window, exact);
    EXPECT_LT(lineWidth(), exact);
    // Stepping the fitted font up once must give the exact width again, which shows that the fit
    // stopped at the nearest smaller size.
    FontSpec next = font;
    FrmFontUp(next);
    EXPECT_EQ(DescrLineLen(window) * platform::drawingFont(next).metrics.horizontalAdvance(' '), exact);

    // Wider than the graph with a font already too wide: one step up and one back.
    font.Size = 30;
    // Taken before the fit changes the font. Going up and back ends on the size that the platform
    // really uses for 30, which needn't be 30 itself.
    const float before = platform::effectiveFontSize(font.Size);
    const int wider = WinGraphWidth(window) + 10;
    ASSERT_GT(lineWidth(), wider);
    const int height = DescrFitFontTo(window, wider);
    EXPECT_EQ(height, DescrHeightPx(window));
    EXPECT_EQ(font.Size, before);
}

TEST_F(Description, KeysAreSwallowedDuringACommand)
{
    const CommandScope command;
    check({{{"a|b"}, "7, Backspace, Return", {"a|b"}}});
}

TEST_F(Description, FormGrowsWithItsLinesAndTheLastEmptyLineHidesIt)
{
    const DocumentForm& form = *WinForm(window);
    const int graphHeight = form.clientHeight();
    WinToggleDescr(window);
    press("Return, Return");
    // Showing the description gives one line and the two Returns add two more, so the form grows
    // by three line heights and a margin of 2.
    EXPECT_EQ(form.clientHeight(), graphHeight + 3 * DescrLineHeight(window) + 2);
    EXPECT_TRUE(WinIsDefaultSize(window));
    EXPECT_LE(DescrLineWidthPx(window), WinGraphWidth(window));
    // The font is the widest that fits: one more pixel for each of the 72 characters would exceed
    // the graph.
    EXPECT_GT(DescrLineWidthPx(window) + 72, WinGraphWidth(window));

    WinToggleDescr(window);
    WinToggleDescr(window);
    EXPECT_EQ(DescrLineCount(window), 3);

    // Two of the keys remove a line each; the third finds a single empty line and hides the
    // description.
    press("Del, Del, Del");
    EXPECT_FALSE(WinDescrVisible(window));
    EXPECT_EQ(form.clientHeight(), graphHeight);
    EXPECT_EQ(form.focusWidget(), form.PbGraph);
    // The release of the last Del arrives at the graph, which has the focus by now, and mustn't
    // delete the window's contents.
    QTest::keyRelease(form.PbGraph, Qt::Key_Delete);
    EXPECT_FALSE(WinIsEmpty(window));
}

TEST_F(Description, TakesItsRoomFromTheGraphOfAMaximisedWindow)
{
    WinSetState(WindowState::Maximized, window, true);
    start(ThreeLines);
    // A maximised form can't grow, so the graph and the description share its height.
    EXPECT_EQ(WinGraphHeight(window) + DescrHeightPx(window), WinForm(window)->clientHeight());
    EXPECT_EQ(DescrBox(window, 0).y(), WinGraphHeight(window) + 1);
}

TEST_F(Description, ScrollsTheEditedLineIntoView)
{
    QWidget* view = MfMain->Client->viewport();
    // Leaves only the top 100 pixels of the form in view, so the last line starts out below the
    // edge.
    WinForm(window)->move(0, view->height() - 100);
    start(ThreeLines);
    press("Ctrl+End");
    const LineBox& last = DescrBox(window, 2);
    EXPECT_LE(last.mapTo(view, last.rect().bottomLeft()).y(), view->height());
}

TEST_F(Description, ShownFlagWithoutLinesCountsAsHidden)
{
    // Sets the flag alone, past the calls that would add a line with it.
    WindowTable[window].DescrVisible = true;
    WinRedrawNow(window);
    EXPECT_FALSE(WinDescrVisible(window));
    EXPECT_EQ(DescrHeightPx(window), 0);
}

TEST_F(Description, TextOfFiles)
{
    Describe(window, {"a", "", "b  "});
    DescrStore(window);
    // Each stored line ends in a null character, and trailing spaces are dropped. The s suffix
    // keeps the nulls in the literals.
    EXPECT_EQ(DescrToText(window), "a\0\0b\0"s);

    const std::string rest(28, 'y');
    // A stored line of 100 characters wraps into 72 and 28. In the case after that, "abc" joins
    // the 28 characters although a null stands between them, and the text behind the next null is
    // dropped. Twelve empty lines are cut to ten, and an empty text still gives one line to edit.
    const std::pair<std::string, Lines> cases[] = {
        {"AB\0\0"s, {"AB", ""}},
        {Full + rest + '\0', {Full, rest}},
        {Full + rest + "\0abc\0lost"s, {Full, rest + "abc"}},
        {std::string(12, '\0'), Lines(10)},
        {"", {""}},
    };
    for (const auto& [text, lines] : cases) {
        DescrFromText(window, text);
        DescrShowStored(window);
        EXPECT_EQ(DescrLines(window), lines);
    }
}

TEST_F(Description, LongLinesOfAPictureSurviveADocument)
{
    // The length of a line depends on the kind of window, and for a picture on the picture itself:
    // the square one gets 36, the wide one 72. Loading must know that length before it splits the
    // stored lines, or full lines would come back broken.
    EXPECT_EQ(DescrLineLen(SampleSetup()), 50);
    EXPECT_EQ(DescrLineLen(SampleScreen()), 36);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_EQ(DescrLineLen(SamplePicture(picture.copy(0, 0, 300, 300), folder / "square.bmp")), 36);

    const int saved = SamplePicture(picture, folder / "wide.bmp");
    Describe(saved, Lines(10, Full));
    ASSERT_TRUE(KwfSave(folder / "wide.kwf", std::array{saved}));
    // Closed before loading, so that the active window is the one read from the document.
    WinClose(saved);
    KwfLoad(folder / "wide.kwf");
    EXPECT_EQ(DescrLines(ActiveWindow), Lines(10, Full));
}

}  // namespace
