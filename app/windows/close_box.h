// The close box of a document window is greyed while closing is unavailable. The toolkit has no disabled look for it,
// neither in the window's title bar nor in the main menu bar, where it puts the buttons of a maximised window.
#pragma once

#include <QPainter>

#include <functional>

/// Paints within `box` what `draw` draws on a transparent picture of `size`, faded as a disabled control is, over what
/// the painter shows there.
void FrmPaintFaded(QPainter& painter, const QRect& box, QSize size, const std::function<void(QPainter&)>& draw);

/// Greys the close box among the buttons in the menu bar while the maximised window cannot be closed, and repaints it.
/// For a change of the window's state or of whether it can be closed.
void FrmUpdateMenuBarCloseBox();
