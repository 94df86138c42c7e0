// The view of a setup: a line for the model, the user text in a frame, and at the right a box with memory, date and
// time.
#pragma once

#include "app/screens/setup/setup_window.h"
#include "platform/device_context.h"

enum class ViewMedium {
    Display,  ///< the user text goes into the form's text box
    Paper,    ///< it is drawn
};

/// Draws into `record.ViewRect`, without clearing it. With `fit`, first chooses the largest font with which everything
/// has room, and keeps the layout in the record; otherwise the last layout is used.
void SuDrawView(platform::DeviceContext& box, SetupWindowRecord& record, ViewMedium medium, bool fit);

/// How far the n-th line, from 1, lies below the top of a framed block of text in the box's font.
int SuLineY(const platform::DeviceContext& box, int n);
