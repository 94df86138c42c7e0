// The commands by which other programs drive this one, and the two items in which they read the outcome.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A failed screen transfer gives its result code, which is none of these.
enum class DdeStatus : std::int16_t {
    Done = 0,
    Busy = 6,
    BadCommand = 25,
    Starting = 26,
    NotConnected = 27,
    NotServer = 28,
    NoReading = 41,
    NoWaveform = 42,
};

/// Offers the commands on the user's session bus, if there is one.
void DdeStart();

void DdeSetStatus(DdeStatus status);
/// Offers the newest readings, separated by tabs.
void DdeSetReading(std::string_view text);

/// The items as clients read them. The status has a blank in place of a plus sign.
std::string DdeStatusText();
std::string DdeReadingText();

/// Runs one command and sets the status. True when the program is to end.
bool DdeExecute(std::string_view text);
