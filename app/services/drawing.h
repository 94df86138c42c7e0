// Drawing routines that graphs, tables, screens and printed pages share. A "box" is any device context: that of a
// `PictureBox`, or one of its own for drawing out of sight. Coordinates are pixels.
#pragma once

#include "platform/device_context.h"

#include <span>
#include <string>
#include <string_view>

// Fonts. Sizes are points, and read back as the size that the font really has.

bool ScFontInstalled(std::string_view name);
FontSpec PbGetFont(const platform::DeviceContext& box);
/// Neither bold nor italic. A size of 0 or less keeps the present one.
void PbApplyFont(platform::DeviceContext& box, std::string_view name, float size);
void PbSetFont(platform::DeviceContext& box, const FontSpec& font);
void PbDefaultFont(platform::DeviceContext& box);

/// Applies the n-th (0..2) of the ever smaller fallback fonts and returns the smallest size that it may have: 0 when it
/// is not installed, -1 when there is no such font.
float PbFallbackFont(platform::DeviceContext& box, int n);

/// Changes the size by `step` until the font really changes. False, and no change, when 5 points do not suffice.
bool PbFontStep(platform::DeviceContext& box, float step);

/// Chooses the largest fallback font whose line height is below `limit`, or the smallest of all.
void PbFitFont(platform::DeviceContext& box, float limit);
/// Chooses a font with which `lines` lines fit into `height`.
void PbFontForHeight(platform::DeviceContext& box, int height, int lines);
/// Chooses the next lower font; false when there is none.
bool PbShrinkFont(platform::DeviceContext& box);
/// Likewise, starting from `font`, which changes only on success.
bool PbShrinkFontSpec(platform::DeviceContext& box, FontSpec& font);

// Text, placed by its top left corner.

void PbTextOut(platform::DeviceContext& box, int x, int y, std::string_view text);
/// The fore colour stays `color`.
void PbTextOutCol(platform::DeviceContext& box, int x, int y, std::string_view text, Color color);
/// Draws a number so that its integer part ends at `x`.
void PbTextOutDecAlign(platform::DeviceContext& box, int x, int y, std::string_view text);

int PbTextWidth(const platform::DeviceContext& box, std::string_view text);
/// The width of a number with every digit taken as "0", so that it does not change with the value.
int PbNumTextWidth(const platform::DeviceContext& box, std::string_view text);
int PbTextLinesHeight(const platform::DeviceContext& box, std::span<const std::string> lines);
/// The width of the widest line.
int PbTextLinesWidth(const platform::DeviceContext& box, std::span<const std::string> lines);
int StrMaxTextWidth(const platform::DeviceContext& box, std::span<const std::string> lines);
/// The widest of the parts that `StrLeftOfSep` and `StrRightOfSep` give.
int StrMaxLeftPartWidth(const platform::DeviceContext& box, std::span<const std::string> lines,
                        std::string_view separator);
int StrMaxRightPartWidth(const platform::DeviceContext& box, std::span<const std::string> lines,
                         std::string_view separator);

/// The gap between the rows of a data table and its frame.
int DbTextGap(const platform::DeviceContext& box, int minimum);
/// Half a line, rounded up.
int DbTextHalf(const platform::DeviceContext& box);

// Shapes and images.

Rect PbClientRect(const platform::DeviceContext& box);
void PbClear(platform::DeviceContext& box);
/// For a box without a widget; a `PictureBox` is resized like any widget.
void PbResize(platform::DeviceContext& box, int width, int height);
void PbFillRect(platform::DeviceContext& box, const Rect& rect, Color color);

/// A filled frame with `caption` centred on its top edge.
void PbGroupFrame(platform::DeviceContext& box, const Rect& rect, Color back, Color frame, Color textColor,
                  std::string_view caption);

/// Fills `rect` and draws the title from column `x`, centred on the rectangle's middle row. A vertical title reads from
/// bottom to top.
void PbAxisTitle(platform::DeviceContext& box, const Rect& rect, std::string_view title, int x, Color back, Color fore,
                 const FontSpec& font, bool vertical);

/// Measuring cursor `number` (1 or 2) at column `x`, in the box's fore colour and draw mode: a dotted line, a head of
/// `headSize` + 1 rows above the plot, and the number. With `samePlace` the other cursor has drawn line and head.
void PbDrawCursorMark(platform::DeviceContext& box, const Rect& plot, int x, int headSize, int number, bool samePlace);

void PbStretchDib(platform::DeviceContext& target, const Rect& targetRect, const platform::DeviceContext& source,
                  const Rect& sourceRect);
/// At its own size, or stretched over the whole target.
void PbCopyImage(const platform::DeviceContext& source, platform::DeviceContext& target, bool stretch);
