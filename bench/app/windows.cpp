// Many windows at once, stepping with a held key, and dragging in a full preview.
#include "app/printing/box_editing.h"
#include "app/printing/page.h"
#include "app/printing/preview_dialog.h"
#include "app/shell/menus.h"
#include "app/windows/commands.h"
#include "app/windows/document_form.h"
#include "app/windows/window_table.h"
#include "bench/yardstick.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int Positions = 100;
constexpr int DragSteps = 100;

/// One repeat of a key, or one frame at 30 a second.
constexpr double FrameMilliseconds = 33;
/// For four times the windows. Quadratic growth would give 16.
constexpr double LinearGrowth = 6;

// Borrows the set-up of the application tests outside a test run. The empty body is there so that
// an object can be made.
class Program : public AppTest {
public:
    Program() { SetUp(); }
    void TestBody() override {}
};

void StartEmpty()
{
    // Made on the first call and never deleted, so the application stays up for all the figures of
    // this file.
    [[maybe_unused]] static const Program* const program = new Program;
    // The mark is cleared before the windows are closed, so that closing doesn't meet windows
    // marked as modified.
    WinSetModified(false, 0);
    WinCmdCloseAll();
}

double Milliseconds(const std::function<void()>& work)
{
    // Events left over from the preparation are handled before the clock starts. Those that the
    // work itself posts, such as repaints, are handled before it is read, and so count.
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    work();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1E6;
}

/// Opens that part of the windows that each kind can have.
void OpenWindows(int divisor)
{
    StartEmpty();
    // The share is rounded to the nearest whole: of a maximum of 10, a divisor of 4 opens (10 + 2)
    // / 4 = 3, and a divisor of 1 opens all 10. Each make has to add a window of its kind, or the
    // loop doesn't end.
    const auto open = [divisor](WindowKind kind, const std::function<int()>& make) {
        while (WinCount(kind) < (WinKindMax(kind) + divisor / 2) / divisor)
            make();
    };
    open(WindowKind::Waveform, [] { return SampleWaveform(); });
    open(WindowKind::Spectrum, SampleSpectrum);
    open(WindowKind::Screen, [] { return SampleScreen(); });
    open(WindowKind::Setup, SampleSetup);
    WinSetModified(false, 0);
}

// The time with all windows over the time with a quarter of them, so linear work gives about 4.
// OpenWindows closes everything first, so the work may itself close the windows, as WinCmdCloseAll
// does.
double Growth(const std::function<void()>& work)
{
    OpenWindows(4);
    const double few = Milliseconds(work);
    OpenWindows(1);
    return Milliseconds(work) / few;
}

void Tile()
{
    WinCmdArrange(Arrangement::TileHorizontal);
}

void UpdateMenus()
{
    // Repeated to give the clock more to measure. Both sides of the ratio do the same 100 updates,
    // so the number cancels out.
    for (int update = 0; update < 100; ++update)
        MnUpdateAll();
}

double StepTime()
{
    StartEmpty();
    const int screen = SampleScreen(Positions);
    WinPairLink(screen, SampleWaveform(Positions));
    // The mean over all the key presses, including the events they leave behind, which are handled
    // once at the end.
    return Milliseconds([screen] {
               for (int step = 0; step < Positions; ++step)
                   QTest::keyClick(WinForm(screen)->PbGraph, Qt::Key_Up, {}, 0);
           }) /
           Positions;
}

double DragTime()
{
    StartEmpty();
    const int window = SampleWaveform();
    FmPreview preview;
    // The page holds the same window as many times as it has room for items, so one waveform is
    // enough to fill it.
    PrtBuildPage(std::vector(MaxPageItems, window));
    preview.BtDflt->click();
    preview.show();
    return Milliseconds([&] {
               for (int step = 0; step < DragSteps; ++step) {
                   preview.PbPreview->drag(WholeBox, {-1, -1});
                   // Paints at once. An update would be merged with those of the following steps,
                   // and the drag would be charged for fewer frames than it has steps.
                   preview.PbPreview->repaint();
               }
           }) /
           DragSteps;
}

// The lambdas put off the work until the figure is measured; nothing is opened while these
// constants are set up.
const Figure Tiling{"Tiling 88 windows, against 22", "times", LinearGrowth, [] { return Growth(Tile); }};
const Figure Closing{"Closing 88 windows, against 22", "times", LinearGrowth, [] { return Growth(WinCmdCloseAll); }};
const Figure Menus{"Menu update with 88 windows, against 22", "times", LinearGrowth,
                   [] { return Growth(UpdateMenus); }};
const Figure Stepping{"One step of a paired screen and waveform", "ms", FrameMilliseconds, StepTime};
const Figure Dragging{"One step of a drag in a preview of 10 items", "ms", FrameMilliseconds, DragTime};

}  // namespace
