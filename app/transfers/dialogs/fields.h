// Entry fields, and what a dialog does when the focus moves from one of its controls to another. Drop-down lists,
// messages and other programs take the focus without that counting as a move.
#pragma once

#include "app/services/dialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

/// A box for four characters, which are all selected when it is entered.
QLineEdit* FieldAddNumberBox(Dialog& dialog, TextId context, TextId hint);

/// The number at the start of the box's text; 0 when there is none.
double FieldNumber(const QLineEdit& box);

/// An empty drop-down list whose text can also be typed. Typing neither adds an entry nor chooses one.
QComboBox* FieldAddComboBox(Dialog& dialog, TextId context, TextId hint);

/// The box shows one of its entries, and not something typed over it.
bool FieldShowsEntry(const QComboBox& box);

/// `handler` is given the control that the focus came from.
void FieldOnEnter(Dialog& dialog, QWidget& field, std::function<void(QWidget* previous)> handler);

/// Runs `check` when the focus leaves `field` for any control but Cancel. If that fails, having told the user why, the
/// focus goes back, and a check box whose click took it stays as it was.
void FieldCheckOnLeave(Dialog& dialog, QWidget& field, std::function<bool()> check);

/// Sends the focus back to a field with a wrong entry, without checking the one that it leaves.
void FieldRefocus(QWidget& field);
