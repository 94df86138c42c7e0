// Taking the commands of other programs apart. Words are compared with regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct DdeCommand {
    std::string_view Word;
    std::string_view Argument;
};

/// At the first blank. The parts point into `text`.
DdeCommand DdeSplit(std::string_view text);

/// The waveform sources of "A", "B" or "A,B", in ascending order; none when the argument names none.
std::vector<int> DdeParseTraces(std::string_view argument);

struct ReadingRequest {
    /// One for each item of the argument: 11 for "1", 21 for "2", and 0 for anything else.
    std::vector<int> Codes;
    bool ToClipboard = true;  ///< unless "NoClip" ends the list
};

/// Nothing when the argument names no input.
std::optional<ReadingRequest> DdeParseReadings(std::string_view argument);

/// The number of "Error 9" or "Error9"; nothing when there is none, or it is beyond 16 bits.
std::optional<std::int16_t> DdeParseErrorCode(const DdeCommand& command);
