// What can be told about a form's texts and help without looking at it. Each finding fails the running test.
#pragma once

class QWidget;

/// Every control of the dialog or menu has its text, whole and with an access key of its own.
void InspectTexts(const QWidget& form);

/// Each control that answers what's-this has a pop-up topic, or a hint that it has or inherits.
void InspectPopups(const QWidget& form);

/// Each item of a menu has a topic, each control a pop-up; F1 and the Help button of a dialog open one other than the
/// contents.
void InspectHelp(QWidget& form);
