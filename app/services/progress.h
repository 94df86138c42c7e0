// The percentage bar of transfers and file operations. It is drawn in the status bar, or in the open front panel.
// Every redraw lets pending events run.
#pragma once

#include <cstdint>

class PictureBox;

enum class ProgressMode {
    Off = 0,
    Counting = 1,
    Suspended = 2,  ///< the bar stays, but `ProgrAdd` counts nothing
};

/// Starts afresh at 0 %. Units are whatever the caller counts, as a rule bytes.
void ProgrStart(std::int64_t expectedUnits);
void ProgrAdd(std::int64_t units);

/// Adds to the expected work. The bar does not jump: its rest is spread over the work that now remains.
void ProgrAdjEstim(std::int64_t extraUnits);

/// Returns the previous mode.
ProgressMode ProgrSetActive(ProgressMode mode);
void ProgrStop();
bool ProgrIsActive();

/// The count of units done, which the file libraries add to directly. The bar follows within 200 ms, or at
/// `ProgrUpdate`.
std::int32_t& ProgrDoneCounter();

/// Redraws the bar if the percentage has changed.
void ProgrUpdate();
/// 0 to 100.
int ProgrPercent();

/// Set by remote control while a front panel is open, and cleared with it: progress shows in the panel's own bar then.
extern PictureBox* PanelProgressBar;
/// The progress bar of the open front panel; null when none is open.
PictureBox* RemoteProgressBar();

/// Nothing is counted while it lives.
class [[nodiscard]] SuspendedProgress {
public:
    SuspendedProgress() = default;
    ~SuspendedProgress() { ProgrSetActive(m_previous); }
    SuspendedProgress(const SuspendedProgress&) = delete;
    SuspendedProgress& operator=(const SuspendedProgress&) = delete;

private:
    ProgressMode m_previous = ProgrSetActive(ProgressMode::Suspended);
};

/// Shows the bar while it lives.
class [[nodiscard]] ProgressScope {
public:
    explicit ProgressScope(std::int64_t expectedUnits) { ProgrStart(expectedUnits); }
    ~ProgressScope() { ProgrStop(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};
