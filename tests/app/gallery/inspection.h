// What can be told about a form's texts and help without looking at it. Each finding fails the running test.
#pragma once

class QWidget;

/// Every control of the dialog or menu has its text, whole and with an access key of its own.
void InspectTexts(const QWidget& form);

/// Each item of a menu has a topic; F1 and the Help button of a dialog open one other than the contents.
void InspectHelp(QWidget& form);
