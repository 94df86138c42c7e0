// The state of the program as a whole: how it was started, what it is called, and whether it is free for a command.
#pragma once

#include <filesystem>
#include <string>

enum class RunMode {
    Server = 2,  ///< started with "-s": minimised, and driven by other programs
    Normal = 3,
};

extern RunMode StartMode;
extern bool StartupDone;

/// Set while a command of another program runs. Transfers then ask no questions.
extern bool DdeCommandActive;

/// The title of every message, and the start of the main frame's caption.
extern std::string AppTitle;

/// Where the libraries, the settings and the temporary files are.
const std::filesystem::path& AppDir();

/// No command runs and no dialog is open. Whatever starts work asks this first.
bool PrjIsIdle();

/// Product and instrument family in one word, for the time before the language library is known to work.
std::string PrjProductText();
/// "5.1"
std::string PrjVersionText();

/// Shows the document's name in the main frame's caption, with a star while it has unsaved changes.
void PrjUpdateCaption();
/// Set at start-up to the shell's `FrmUpdateCaption`: the caption shows the document's name and whether its windows
/// are saved, which files and windows, above the services, know.
inline void (*PrjCaptionHook)() = nullptr;

/// The slots of the baud table (`BaudTable` in app/link): slot 0 for the rate in use, then the rates there are, rising,
/// from 1200 to 57600 baud.
inline constexpr int BaudSlots = 8;

/// The slot of 38400 baud, the highest that is offered and searched; 57600 is neither.
inline constexpr int LastUsableBaudSlot = BaudSlots - 2;

/// Only the slots of 1200 to 38400 baud are offered and searched.
constexpr bool PrjBaudSlotUsable(int slot)
{
    return slot >= 1 && slot <= LastUsableBaudSlot;
}
