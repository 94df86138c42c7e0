// Paints an instrument from its panel's table, so that each key lies exactly where a click finds it.
#pragma once

#include "app/remote/panel_layout.h"

class QPainter;

/// `pressed`, if not null, is shown pushed in.
void PaintPanel(QPainter& painter, const PanelLayout& panel, const PanelKey* pressed);
