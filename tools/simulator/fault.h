// The ways in which a test can make the simulated instrument misbehave.
#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace simulator {

/// What goes wrong, and for which commands. Offsets count the bytes of the whole answer, in which the acknowledge takes
/// the first two. Durations are real time.
///
///     Fault::cutAfter(100).on("QW").skip(1)      the second waveform ends early
///     Fault::badCheckByte().on("1").times(3)     three repeated screen blocks are spoilt
struct Fault {
    using Duration = std::chrono::milliseconds;
    enum class Kind { Answer, Cut, Stall, BadCheckByte, Overwrite, Noise, EndlessNoise, Xoff, HangUp };

    static constexpr int Always = std::numeric_limits<int>::max();
    static constexpr Duration Forever = std::chrono::hours(24);
    static constexpr std::size_t End = std::numeric_limits<std::size_t>::max();

    /// Sends `bytes` in place of the whole answer. The command has no effect, but a screen block counts as sent.
    static Fault answer(std::string bytes) { return {.kind = Kind::Answer, .bytes = std::move(bytes)}; }
    static Fault refuse(int code) { return answer(std::to_string(code) + '\r'); }
    static Fault silence() { return answer(""); }

    /// The rest of the answer is lost.
    static Fault cutAfter(std::size_t offset) { return {.kind = Kind::Cut, .offset = offset}; }

    /// The rest of the answer comes late, unless another command arrives first.
    static Fault stallAfter(std::size_t offset, Duration duration = Forever)
    {
        return {.kind = Kind::Stall, .offset = offset, .duration = duration};
    }

    /// Spoils the check byte of the answer's record of that index, by default of the last.
    static Fault badCheckByte(std::size_t record = End) { return {.kind = Kind::BadCheckByte, .offset = record}; }

    /// Replaces bytes of the answer.
    static Fault overwrite(std::size_t offset, std::string bytes)
    {
        return {.kind = Kind::Overwrite, .offset = offset, .bytes = std::move(bytes)};
    }

    /// Inserts bytes into the answer, by default behind it.
    static Fault noise(std::string bytes, std::size_t offset = End)
    {
        return {.kind = Kind::Noise, .offset = offset, .bytes = std::move(bytes)};
    }

    /// From `offset` on, sends letters without end and heeds no command, until the faults are cleared.
    static Fault endlessNoise(std::size_t offset = End) { return {.kind = Kind::EndlessNoise, .offset = offset}; }

    /// Sends XOFF behind the answer, reads nothing for a while, then sends XON. Meant for "PS" and "PW".
    static Fault xoff(Duration duration = Forever) { return {.kind = Kind::Xoff, .offset = End, .duration = duration}; }

    /// The cable is pulled in the middle of the answer.
    static Fault hangUpAfter(std::size_t offset) { return {.kind = Kind::HangUp, .offset = offset}; }

    /// Only for commands that begin with `start`: "QW 20", "0" for the next screen block, "#0" for an upload.
    Fault& on(std::string start)
    {
        commandStart = std::move(start);
        return *this;
    }

    /// Lets so many matching commands pass first.
    Fault& skip(int count)
    {
        toSkip = count;
        return *this;
    }

    /// Strikes so often, or `Always`. The default is once.
    Fault& times(int count)
    {
        remaining = count;
        return *this;
    }

    Kind kind = Kind::Answer;
    std::size_t offset = 0;
    std::string bytes = {};
    Duration duration = {};
    std::string commandStart = {};
    int toSkip = 0;
    int remaining = 1;
};

}  // namespace simulator
