// Small services for forms and their controls.
#pragma once

#include "platform/graphics.h"

#include <QIcon>

#include <span>
#include <string_view>

class QAbstractButton;
class QLineEdit;
class QWidget;

/// The picture resources/images/<name>.svg, sharp at any size.
QIcon FrmIcon(std::string_view name);

/// Centres a window on the screen.
void FrmCenter(QWidget& form);

/// Leaves the frame of a dialog without a help button, and if asked without its close box. For a window not yet shown.
void FrmTrimSysMenu(QWidget& form, bool removeClose);

/// Steps to the next size that the font really has. False when there is none within 5 points, or above 1 point.
bool FrmFontUp(FontSpec& font);
bool FrmFontDown(FontSpec& font);

/// Ticked and enabled.
bool ChkIsOn(const QAbstractButton& box);
/// A change is signalled like the user's own click, also on a disabled box. `setChecked` does not signal a click.
void ChkSetValue(QAbstractButton& box, bool on);

void TxtSelectAll(QLineEdit& box);

/// Whether a text box for whole numbers takes a typed character: digits, Enter and Backspace.
bool KeyIsDigit(int character);

/// Lets the user choose a colour. Cancelling returns `color`.
Color ColPick(Color color);

/// Passes the focus from the swatch of row `swatch` to its button, or, when it came from there, to the visible button
/// before it. Returns the row that has the focus now.
int ColSwatchFocus(std::span<QAbstractButton* const> buttons, int swatch, int lastFocusedRow);
