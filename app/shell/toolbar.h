// The main frame's toolbar: 23 picture buttons in groups.
#pragma once

#include "kw47/text_id.h"

#include <QToolBar>
#include <QToolButton>

#include <array>

/// The buttons, numbered from the left.
enum Tool {
    ToolConnect = 1,
    ToolOpen,
    ToolSave,
    ToolPrint,
    ToolPreview,
    ToolCopy,
    ToolScreen,
    ToolScreens,
    ToolInputA,
    ToolInputB,
    ToolInputC,
    ToolInputD,
    ToolWaveforms,
    ToolSendWaveform,
    ToolSetups,
    ToolSendSetup,
    ToolReplay,
    ToolMeter,
    ToolStop,
    ToolZoomIn,
    ToolZoomOut,
    ToolStepBack,
    ToolStepForward,
};

inline constexpr int ToolCount = ToolStepForward;

constexpr bool MnIsToolIndex(int number)
{
    return number >= 1 && number <= ToolCount;
}

class FrameToolbar : public QToolBar {
public:
    FrameToolbar();

    /// Indexed by `Tool`; entry 0 is not used.
    std::array<QToolButton*, ToolCount + 1> Cm{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

/// Gives the buttons their help contexts, and their names for screen readers.
void MnSetToolHelpIds();

// These ignore a number that is no button's.

/// Runs a button's command, and then gives the focus to the active window.
void MnToolCommand(int number);
void MnToolEnable(int number, bool enabled);
/// Shows a button's hint in the status bar.
void MnToolHint(int number);
bool MnToolHit(int number, QPoint screenPoint);

/// The button's name. That of the first follows the state of the connection.
TextId TipTextId(int number);
