// Sends the setups of setup windows to the instrument.
#pragma once

#include <span>
#include <string>

struct SetupSendEntry {
    int WindowNo = 0;
    std::string Caption;
    int TargetMemory = 0;  ///< 0 is the actual setup
    bool SendFlag = false;
};

/// The user command.
void SuMenuSend();

/// Lets the user choose setups and memories, if there is a choice, and sends them.
void SuSendDialog();

/// Sends the flagged rows, that for the actual setup last. Without such a row the instrument keeps its actual setup.
void SuSendSetups(std::span<const SetupSendEntry> table);

/// Whether the connected instrument understands the window's setup.
bool SuIsSendable(int window);

/// The bytes of the flagged rows, for the progress display.
int InsSendTableBytes(std::span<const SetupSendEntry> table);
