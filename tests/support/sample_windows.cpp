/*
 * Fills document windows with computed content, so that tests have something to show without a
 * transfer. The waveform and screen samples write curves or frames into the program's records, the
 * spectrum is made from a waveform window, and the picture goes through a file. The samples end in
 * Shown, which draws the window, clears its modified mark and activates it.
 */
#include "tests/support/sample_windows.h"

#include "app/screens/picture_files.h"
#include "app/screens/screen_window.h"
#include "app/screens/setup/setup_window.h"
#include "app/services/day_number.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "app/waveforms/wave_window.h"
#include "app/windows/description/description.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/placement.h"
#include "app/windows/view.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr int Samples = 500;
constexpr int SamplesPerPeriod = 100;
constexpr int ScreenSide = 240;

/// A sine of 100 Hz, whose amplitude tells the curves of a trace apart.
void FillCurve(int trace, int slot)
{
    WaveDataRecord& curve = CurveTable[slot];
    WavRegCurveInit(curve, trace, slot, 0);
    curve.Name = "Input A";
    curve.Time = DayNumberNow();
    curve.XUnit = "s";
    curve.YUnit = "V";
    // At 0.1 ms a sample, 100 samples make a period of 10 ms, and the 500 fill ten divisions of 5
    // ms.
    curve.XPerDiv = 0.005;
    curve.YPerDiv = 0.5;
    WavRegXUnitParse("1E-4", curve);
    WavRegYUnitParse("1E-2", curve);
    if (!WavRegBlockAlloc(curve.Blocks[0], Samples, true))
        throw std::bad_alloc();

    // Neighbouring slots differ by one level: remainders 0, 1 and 2 give amplitudes of 20, 21 and
    // 22.
    const int amplitude = 20 + slot % CurvesPerTrace;
    int sample = 0;
    for (std::int32_t& level : LockedElems<std::int32_t>(curve.Blocks[0].LevelBlock, Samples))
        level = platform::roundToInt(amplitude * std::sin(2 * std::numbers::pi * sample++ / SamplesPerPeriod));
    WavRegCurveFinish(curve, CurveOrigin::Instrument);
}

/// Bands of all three levels.
void FillFrame(ScreenFrame& frame, int shift)
{
    frame = {.Width = ScreenSide, .Height = ScreenSide, .Depth = ImageDepth::ThreeLevel, .Date = DayNumberNow()};
    GenElemsAlloc(frame.ImageBlock, ScreenSide * ScreenSide, 1, false);
    int index = 0;
    // The index divided by the side is the row, so a band is 30 rows high: rows 0 to 29 get level
    // 0, 30 to 59 level 1, 60 to 89 level 2, then 0 again. A shift of 1 moves the bands up by one
    // row, which tells neighbouring frames apart.
    for (std::uint8_t& pixel : LockedElems<std::uint8_t>(frame.ImageBlock))
        pixel = static_cast<std::uint8_t>((index++ / ScreenSide + shift) / 30 % 3);
}

int Shown(int window)
{
    WinDrawNew(window);
    // Comes after the filling and drawing, so that neither leaves the window marked as modified.
    WinSetModified(false, window);
    WinBindForm(window).activate();
    return window;
}

}  // namespace

int SampleWaveform(int positions)
{
    const int window = WvWinGet({.MultiCurve = positions > 1}).Window;
    const int trace = WvRecord(window).FirstTrace;
    TraceRecord& record = TraceTable[trace];
    record.CurveCount = positions;
    // For three positions the offsets run from -2 to 0. The loop relies on their slots being
    // consecutive.
    record.FirstCurve = WavRegCurveSlot(1 - positions, trace);
    record.CurrentCurve = WavRegCurveSlot(0, trace);
    for (int slot = record.FirstCurve; slot <= record.CurrentCurve; ++slot)
        FillCurve(trace, slot);
    WvTraceScaleFromCurve(trace, record.CurrentCurve);
    return Shown(window);
}

int SampleSpectrum()
{
    const std::vector<int> waveforms = WinAll(WindowKind::Waveform);
    // An open waveform window serves as the source; one is made only if there is none.
    SpCreate(waveforms.empty() ? SampleWaveform() : waveforms.front());
    return Shown(LastCreatedWindow);
}

int SampleScreen(int positions)
{
    const int window = ScWinGet(0, WinDefaultPlacement(WindowKind::Screen), false, 0, positions > 1);
    ScreenWindowRecord& record = ScRecord(window);
    record.ImageKind = ScreenImageKind::Instrument;
    record.FrameCount = positions;
    record.FirstFrame = ScFrameSlot(1 - positions);
    record.CurFrame = ScFrameSlot(0);
    for (int slot = record.FirstFrame; slot <= record.CurFrame; ++slot)
        FillFrame(record.Frames[slot], slot);
    return Shown(window);
}

int SampleSetup()
{
    return Shown(SuWinGet(0, WinDefaultPlacement(WindowKind::Setup)));
}

int SamplePicture(const QImage& picture, const std::filesystem::path& file)
{
    if (!picture.save(platform::pathToScreen(file), "BMP") || !BmpOpen(file))
        throw std::runtime_error("The sample picture cannot be opened");
    return Shown(LastCreatedWindow);
}

void Describe(int window, const std::vector<std::string>& lines)
{
    std::string text;
    // Each line ends in a NUL, the last one too: "a" and "b" become four characters, and no lines
    // give an empty text.
    for (const std::string& line : lines)
        text += line + '\0';
    DescrFromText(window, text);
    DescrShowStored(window);
    WinSetDescrVisible(true, window);
}
