#include "app/services/progress.h"

#include "app/services/general.h"
#include "app/services/main_window.h"
#include "app/services/picture_box.h"
#include "app/services/status_bar.h"
#include "platform/clock.h"
#include "platform/numbers.h"

#include <algorithm>
#include <string>
#include <utility>

PictureBox* PanelProgressBar = nullptr;

PictureBox* RemoteProgressBar()
{
    return PanelProgressBar;
}

namespace {

constexpr platform::Milliseconds RefreshInterval{200};
constexpr Color ThemeActiveTitleBar = 0x80000002;

struct ProgressState {
    ProgressMode Active = ProgressMode::Off;
    std::int32_t Total = 0;
    std::int32_t Done = 0;
    double OffsetPercent = 0;    ///< what earlier estimates have accounted for
    double PercentPerUnit = -1;  ///< negative when the work began without an estimate
    int LastPercent = -1;
};

ProgressState Progress;

platform::DeviceContext& Bar()
{
    PictureBox* panelBar = RemoteProgressBar();
    return (panelBar ? panelBar : MfStatusBar->ProgressBar)->dc();
}

void ProgrDraw(platform::DeviceContext& bar, int percent)
{
    const platform::DeviceContext::SavedState saved(bar);
    const Color plainText = bar.foreColor();
    const int filled = bar.width() * percent / 100;
    bar.clear();
    if (percent > 0)
        bar.fillRect({0, 0, filled, bar.height() - 1}, ThemeActiveTitleBar);

    const std::string text = std::to_string(percent) + '%';
    const int top = (bar.height() - bar.textHeight()) / 2;
    int left = (bar.width() - bar.textWidth(text)) / 2;
    for (const char& letter : text) {
        const std::string_view character(&letter, 1);
        bar.setForeColor(left <= filled ? White : plainText);
        bar.textOut(left, top, character);
        left += bar.textWidth(character);
    }
}

}  // namespace

void ProgrStart(std::int64_t expectedUnits)
{
    const std::int32_t total = platform::saturate(expectedUnits);
    Progress = {.Active = ProgressMode::Counting, .Total = total, .PercentPerUnit = total > 0 ? 100.0 / total : -1};
    MfProgressTimer->startRepeating(RefreshInterval);
    ProgrUpdate();
}

void ProgrAdd(std::int64_t units)
{
    if (Progress.Active != ProgressMode::Counting)
        return;
    Progress.Done = platform::saturate(std::int64_t{Progress.Done} + platform::saturate(units));
    ProgrUpdate();
}

void ProgrAdjEstim(std::int64_t extraUnits)
{
    if (extraUnits == 0)
        return;
    Progress.Done = std::min(Progress.Done, Progress.Total);
    const double remaining = static_cast<double>(Progress.Total) - Progress.Done;
    const double nowRemaining = remaining + static_cast<double>(extraUnits);
    const double percentPerUnit = nowRemaining == 0 ? 0 : Progress.PercentPerUnit * remaining / nowRemaining;
    Progress.OffsetPercent += Progress.Done * (Progress.PercentPerUnit - percentPerUnit);
    Progress.PercentPerUnit = percentPerUnit;
    Progress.Total = platform::roundToInt(Progress.Done + nowRemaining);
}

ProgressMode ProgrSetActive(ProgressMode mode)
{
    return std::exchange(Progress.Active, mode);
}

void ProgrStop()
{
    if (Progress.Active == ProgressMode::Off)
        return;
    MfProgressTimer->stop();
    ProgrUpdate();
    Progress.Active = ProgressMode::Off;
    Bar().clear();
}

bool ProgrIsActive()
{
    return Progress.Active != ProgressMode::Off;
}

std::int32_t& ProgrDoneCounter()
{
    return Progress.Done;
}

void ProgrUpdate()
{
    if (Progress.Active == ProgressMode::Off)
        return;
    const int percent = ProgrPercent();
    if (std::exchange(Progress.LastPercent, percent) == percent)
        return;
    ProgrDraw(Bar(), percent);
    platform::runPendingEvents();
}

int ProgrPercent()
{
    if (Progress.Total <= 0)
        return 0;
    const double percent = Progress.PercentPerUnit >= 0
                               ? Progress.PercentPerUnit * Progress.Done + Progress.OffsetPercent
                               : 100.0 * Progress.Done / Progress.Total;
    return platform::roundToInt(DblClamp(percent, 0, 100));
}
