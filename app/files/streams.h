// What the readers and writers of curve streams and window streams share.
#pragma once

#include "app/windows/form_state.h"
#include "kw47/kw_file.h"
#include "kw47/wave_records.h"
#include "kw47/window_record.h"

#include <optional>
#include <utility>

/// The curve type of windows from window streams and tables.
inline constexpr int ImportedCurveType = 253;

/// A record for a file that is not open yet.
KwFile KwfInitFileRec(KwFileKind kind);

/// The same for a file that is only read, and whose reading ends once the system asks the program to end, or the user
/// to stop: each read then fails. A damaged stream can have the libraries walk through hundreds of megabytes of
/// records, several times over, in one load.
KwFile KwfInitReadRec(KwFileKind kind);

/// Whether the reads through such a record fail now, so that a failure of the load is reported to nobody.
bool KwfReadCutShort();

/// Closes a stream on every way out of a scope.
template <typename Close>
class [[nodiscard]] StreamCloser {
public:
    explicit StreamCloser(Close close) : m_close(std::move(close)) {}
    ~StreamCloser() { m_close(); }
    StreamCloser(const StreamCloser&) = delete;
    StreamCloser& operator=(const StreamCloser&) = delete;

private:
    Close m_close;
};

/// A copy of the trace with the axis titles as they are shown, which is how files hold them.
TraceRecord TraceWithTitles(int trace);

struct LoadedWindow {
    int Number = 0;  ///< 0 when there was none to be had
    WindowState State = WindowState::Normal;
};

/// A window that was stored maximised, or without a placement, opens normal and at the default of its kind.
LoadedWindow MakeLoadedWindow(WindowKind kind, int curveType, const std::optional<WindowPlacement>& placement,
                              int storedState);

/// Draws the window for the first time and brings it up. It then counts as saved, and if it came from a container as a
/// part of the document. False when drawing failed.
bool ShowLoadedWindow(const KwFile& file, const LoadedWindow& window);
