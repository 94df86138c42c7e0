// Draws a screen window as item `item` of a printed page or of its preview. The window itself stays as it is.
#pragma once

#include "platform/device_context.h"

void ScPrint(int window, int item, platform::DeviceContext& box);
void ScPreview(int window, int item, platform::DeviceContext& box);
