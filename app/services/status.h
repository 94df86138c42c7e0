// The command state and the status bar. Long work lets events run, so two flags keep order: Ready (no command runs)
// and Busy (a busy text and the hourglass are shown).
#pragma once

#include "kw47/text_id.h"
#include "platform/code_page.h"

#include <Qt>

// Commands.

bool StatIsReady();
/// Returns the previous value. The menus are left as they are.
bool StatSetReady(bool ready);

/// Commands do not nest: an inner begin does nothing, and the first end ends the command and the busy state.
void StatBeginCommand();
void StatEndCommand();
/// How many commands have begun, inner ones not counted: what the user allowed in one holds until the next.
int StatCommandsBegun();

/// A user command: menus and toolbar are off while it lives.
class [[nodiscard]] CommandScope {
public:
    CommandScope() { StatBeginCommand(); }
    ~CommandScope() { StatEndCommand(); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

/// Gives the Ready flag a value while it lives.
class [[nodiscard]] ReadyScope {
public:
    explicit ReadyScope(bool ready) : m_previous(StatSetReady(ready)) {}
    ~ReadyScope() { StatSetReady(m_previous); }
    ReadyScope(const ReadyScope&) = delete;
    ReadyScope& operator=(const ReadyScope&) = delete;

private:
    bool m_previous;
};

// The busy state. It does not nest either: a new text replaces the old one, and the first end ends it.

bool StatIsBusy();
/// Paints the text at once, or, while a progress display runs, at its next step, when events run.
void StatBusyText(const platform::ScreenText& text);
void StatBusyId(TextId id);
void StatBusyId1(TextId id, const platform::ScreenText& argument);
void MsgBusyId2(TextId id, const platform::ScreenText& first, const platform::ScreenText& second);
void StatEndBusy();

/// Shows a busy text and the hourglass while it lives.
class [[nodiscard]] BusyStatus {
public:
    explicit BusyStatus(TextId id) { StatBusyId(id); }
    BusyStatus(TextId id, const platform::ScreenText& argument) { StatBusyId1(id, argument); }
    BusyStatus(TextId id, const platform::ScreenText& first, const platform::ScreenText& second)
    {
        MsgBusyId2(id, first, second);
    }
    explicit BusyStatus(const platform::ScreenText& text) { StatBusyText(text); }
    ~BusyStatus() { StatEndBusy(); }
    BusyStatus(const BusyStatus&) = delete;
    BusyStatus& operator=(const BusyStatus&) = delete;
};

// Messages and hints.

/// What the message panel shows. It always begins with a blank.
QString StatText();
/// Writes the message panel, whatever the state.
void StatSetText(const platform::ScreenText& text);
/// Does nothing while busy. While another program is in front, it can only clear.
void StatShowText(const platform::ScreenText& text);
void StatShowId(TextId id);
void StatClear();

// The panels of repeated transfers.

/// A new text also enters the busy state.
void StatSetCountdown(const platform::ScreenText& text);
/// Also ends the busy state.
void StatClearCountdown();
void StatSetCount(const platform::ScreenText& text);
void StatClearCount();

// The mouse pointer.

/// Of the topmost dialog, or else of the main frame.
void MouseSetPointer(Qt::CursorShape pointer);
/// The hourglass while busy, otherwise the arrow.
void MouseUpdate();
/// `StatClear` and `MouseUpdate`.
void MouseReset();

/// Works out from the present state which items and buttons are on. Once it has switched all off for a command or a
/// dialog, further calls cost nothing until the program is idle again.
void MnUpdateAll();
/// The enabling rules of the menus, which the shell registers at start-up: every folder changes state that they read.
inline void (*MnUpdateAllHook)() = nullptr;

/// The state of work that the user can stop, with Esc or the toolbar's stop button.
enum class StopState { None = 0, Stoppable = 1, Requested = 2 };

StopState MnStopState();
void MnSetStopState(StopState state);
/// Does nothing unless the state is `Stoppable`.
void MnRequestStop();
/// Registered by the shell at start-up: the stop button of the toolbar follows the state.
inline void (*MnStopStateHook)(StopState state) = nullptr;
