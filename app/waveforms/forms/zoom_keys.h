// The keys that zoom a graph.
#pragma once

class QKeyEvent;

/// Shift with the period key zooms the active window in, and with the comma key out, whatever characters the
/// keyboard's layout makes of them.
void ServeZoomKeys(const QKeyEvent& event);
