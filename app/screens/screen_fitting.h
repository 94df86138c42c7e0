// Sizes a screen window so that its picture keeps its shape, and the description fits under it.
#pragma once

/// After a resize, or while the windows are being arranged. Draws the window.
void ScFitWindow(int window);

/// Gives an instrument screen its display width, at the present height. For a change of model or of the 4:3 flag.
void ScFitWidth(int window);

/// Gives the window the shape of its plot, which has been rendered.
void HglFitWindow(int window);

/// Gives the graph all of the inner area that the description leaves, at the description's present font.
void ScPlaceGraph(int window);
