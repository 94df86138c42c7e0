// Draws screen windows: on the display, for the clipboard and for picture files.
#pragma once

#include "kw47/screen_record.h"
#include "platform/bytes.h"
#include "platform/device_context.h"

#include <optional>

/// An instrument screen is shown with a margin of 8 pixels all round, which makes these sizes (and
/// `ScreenDisplayHeight`).
inline constexpr int NarrowDisplayWidth = 256;
inline constexpr int WideDisplayWidth = 336;

/// A front panel is open. Remote control sets it while it shows one; the screens read it through `RemotePanelOpen`.
extern bool ScPanelOpen;

/// While a front panel is open, screens are drawn in its style and progress shows in its own bar.
bool RemotePanelOpen();

/// The natural width of the window's picture. For 0, that of a screen of the connected model, stretched if it can be.
int ScDispWidth(int window);

/// False when the window is not ready, or has been closed after a failure. A plot is only drawn with `full`.
bool ScDraw(int window, bool full);

/// Fills the whole box with the current frame and the model's border. The window needs no form. While a front panel is
/// open, the margin is narrow.
void ScDrawToDC(platform::DeviceContext& box, int window);
/// The same from a record, which may be a recoloured copy of a window's.
void ScDrawToDC(platform::DeviceContext& box, const ScreenWindowRecord& record);

/// Renders the record's plot, and returns the metafile for `platform::playMetafile`. Nothing when it cannot be drawn.
std::optional<ByteArray> HglToMeta(ScreenWindowRecord& record);

/// Sizes `box` and draws the window into it: as shown, with its description, or the picture alone at its own size.
void ScRenderToPb(int window, platform::DeviceContext& box, bool fullSize);

/// Takes the window's colours from its picture, and notes whether they are few enough to be changed.
void PicDetectColors(int window);
