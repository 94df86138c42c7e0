// The remote control of instruments that take no key presses: a button for each command that they know.
#pragma once

#include "app/services/dialog.h"

#include <functional>
#include <vector>

class FmControl : public Dialog {
public:
    FmControl();

    QPushButton* CmAutoset = nullptr;
    QPushButton* BtDefSetup = nullptr;
    QPushButton* BtRecallSetup = nullptr;
    QPushButton* BtSaveSetup = nullptr;
    QPushButton* BtArmTrig = nullptr;
    std::vector<QPushButton*> BtMode;  ///< those that the connected model has

protected:
    void onAccept() override;
    void onHelp() override;

private:
    void addModes();
    void addCommands();
    QPushButton* makeCommand(TextId text, TextId hint, std::function<void()> command);
};
