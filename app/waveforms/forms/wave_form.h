// The form of a waveform window: its scroll bars, its keys, and what the mouse does in its graph.
#pragma once

#include "app/waveforms/forms/zoom_box.h"
#include "app/windows/document_form.h"
#include "kw47/wave_records.h"

#include <QScrollBar>

#include <variant>

class MfWv : public DocumentForm {
public:
    explicit MfWv(int window);

    QScrollBar* const HsX;
    QScrollBar* const VsY;

    /// The help contexts of a window with waveforms, or with recorded readings.
    void SetWaveHelpIds();

protected:
    void onLoad() override;
    void onGraphKeyUp(const QKeyEvent& event) override;
    void onGraphMouseDown(const QMouseEvent& event) override;
    void onGraphMouseMove(const QMouseEvent& event) override;
    void onGraphMouseUp(const QMouseEvent& event) override;
    void onGraphDoubleClick(const QMouseEvent& event) override;

private:
    struct CursorDrag {
        int Number;
    };

    struct TraceDrag {
        int Trace;
        int StartY;
    };

    using Drag = std::variant<std::monostate, CursorDrag, TraceDrag, ZoomBox>;
    using ScrollHandler = void (*)(platform::DeviceContext&, WaveWindowRecord&, int value, bool final);
    using ScrollSetup = void (*)(QScrollBar&, const WaveWindowRecord&);

    void serveScrollBar(QScrollBar& bar, ScrollHandler handler, ScrollSetup setUp);

    bool takesInput() const;
    bool isOverPlot(Point point) const;
    void showPointerInfo(Point point);
    Drag startDrag(Point point);

    void moveCursor(const CursorDrag& drag, Point point);
    void showDropTarget(const TraceDrag& drag, Point point);
    void dropTrace(const TraceDrag& drag, Point point);
    void zoomTo(const Rect& box);

    Drag m_drag;
};

/// `WinBindForm` of a waveform window.
MfWv& WvBindForm(int window);
