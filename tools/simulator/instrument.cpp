/*
 * Plays the instrument's side of the remote protocol. takeCommand cuts one command off the
 * received bytes, and execute turns a command into an Answer, whose bytes begin with an
 * acknowledge and whose check byte positions are listed beside them. Most commands are looked up
 * by pattern in commandSet and end in a handler that reads or changes `state`. Uploads and screen
 * transfers span several commands: the first leaves m_upload or m_printJob behind, and execute
 * takes both out at the start of the next command, so a transfer lives on only if that command
 * continues it.
 */
#include "tools/simulator/instrument.h"

#include "tools/simulator/display.h"
#include "tools/simulator/fields.h"
#include "tools/simulator/meter.h"
#include "tools/simulator/setups.h"
#include "tools/simulator/traces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

namespace simulator {
namespace {

const Answer Accepted = {"0\r"};
const Answer NotUnderstood = {"1\r"};
const Answer NotPossible = {"2\r"};

constexpr int FirstSpecialMemory = 1001;

constexpr int HeaderRecord = 128;
constexpr int ShortSampleRecord = 129;
constexpr int LongSampleRecord = 144;
constexpr int LastPrintBlock = 128;

constexpr int MenuOpenBit = 8;

/// What an open menu keeps the instrument from doing; the rest it answers as ever.
constexpr std::string_view RefusedWithMenuOpen[] = {"QW", "QP", "QS", "PS", "PW", "RS", "SS",
                                                    "DS", "QM", "HO", "AT", "AS", "IM", "RP "};

constexpr int CompressedFormat = 10;
constexpr int PngFormat = 11;
constexpr int RunLengthFormat = 12;

// An empty line still gets its own "\r" after the acknowledge.
Answer reply(const std::string& line)
{
    return {Accepted.bytes + line + '\r'};
}

// A record is "#0", the code, the length, the data, a check byte over the data alone, and `end`.
// The position of the check byte counts from the start of the whole answer: behind an acknowledge,
// 3 data bytes in a record with a two-byte length put it at 2 + 5 + 3 = 10.
void appendRecord(Answer& answer, int code, std::string_view data, char end)
{
    answer.bytes += "#0" + bytes({code}) + bigEndian(std::ssize(data), code == LongSampleRecord ? 4 : 2);
    answer.bytes += data;
    answer.checkBytes.push_back(answer.bytes.size());
    answer.bytes += {checkByte(data), end};
}

/// Removes a number without sign or leading zeros from `text`.
std::optional<int> takeNumber(std::string_view& text)
{
    // The number stays -1 if the text has no digits or is too large for an int, and so is refused
    // below.
    int number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // Writing the number out again exposes other spellings: "007" gives "7", with which the text
    // does not start.
    const std::string written = std::to_string(number);
    if (number < 0 || !text.starts_with(written))
        return std::nullopt;
    text.remove_prefix(written.size());
    return number;
}

/// The numbers that stand in `command` where `pattern` has a "%", if all else is the same.
std::optional<std::vector<int>> match(std::string_view pattern, std::string_view command)
{
    // Blanks count like any other character: "PC  %" needs both of its blanks. "QP %,%,B" finds 3
    // and 11 in "QP 3,11,B".
    std::vector<int> numbers;
    for (const char expected : pattern) {
        if (expected == '%') {
            const auto number = takeNumber(command);
            if (!number)
                return std::nullopt;
            numbers.push_back(*number);
        } else if (command.starts_with(expected)) {
            command.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }
    // Text left over behind the pattern is a mismatch, so "ID" does not take "IDX".
    return command.empty() ? std::optional(numbers) : std::nullopt;
}

}  // namespace

std::optional<std::string> takeCommand(std::string& input)
{
    // The data of a binary block may contain "\r", so the search for the closing one starts behind
    // the block. Until the size of the block can be told, there is no command yet.
    const std::optional<std::size_t> binarySize = input.starts_with("#0") ? uploadSize(input) : 0;
    const std::size_t end = binarySize ? input.find('\r', *binarySize) : std::string::npos;
    // The input stays untouched here, so the caller can append more bytes and try again.
    if (end == std::string::npos)
        return std::nullopt;
    std::string command = input.substr(0, end);
    input.erase(0, end + 1);
    return command;
}

// One row of the command table. Where `known` is false for the model or firmware, the command is
// answered as if it did not exist.
struct Instrument::Command {
    std::string_view pattern;
    bool known;
    std::function<Answer(Numbers)> run;
};

Instrument::Instrument(const Model& model, double firmware, int baud) : m_model(model), m_firmware(firmware)
{
    // Rounding comes before the split into whole and hundredths, as 7.03 has no exact double and
    // could otherwise lose a hundredth. It gives ";V07.03".
    const int hundredths = static_cast<int>(std::lround(firmware * 100));
    state.identity =
        "BRASK " + std::string(model.name) + ";V" + padded(hundredths / 100, 2) + '.' + padded(hundredths % 100, 2);
    state.baud = baud;
    state.readings = makeReadings(model);
    state.setup = makeSetup(model, "Bench", state.time);
    for (const auto& [memory, name] : {std::pair{1, "Mains"}, {2, "Motor"}, {5, "Pump 5"}, {1001, "Long run"}}) {
        // Models without special memories skip 1001 and so start without that setup.
        if (hasMemory(memory))
            state.memories[memory] = makeSetup(model, name, state.time);
    }
    // queryWaveform refuses traces that are neither active nor given in `state.waveforms`, so each
    // input starts with its waveform and its trend active.
    for (const int code : std::span(InputCodes).first(static_cast<std::size_t>(model.inputs)))
        state.activeTraces.insert({code, code + TrendPlot});
}

Answer Instrument::execute(std::string_view command)
{
    // Any other command ends an upload or a screen transfer.
    const auto upload = std::exchange(m_upload, std::nullopt);
    // Both are taken out before anything is checked, so even a refused command ends the transfer.
    // sendPrintBlock puts the job back when a block was sent.
    auto job = std::exchange(m_printJob, std::nullopt);
    // Without an announcement just before it, a "#0" block falls through to dispatch, which has no
    // pattern for it.
    if (upload && command.starts_with("#0"))
        return receiveUpload(*upload, command);
    // "0" asks for the next block and "1" for the same one again. This comes before the menu
    // check, so a transfer under way goes on with a menu open.
    if (job && (command == "0" || command == "1"))
        return sendPrintBlock(std::move(*job), command == "1");
    // Stops a transfer, which has already happened above; it is accepted with none under way as
    // well.
    if (command == "2")
        return Accepted;
    // Compares beginnings, so "PS" covers "PS 3" too. "RP " with its blank refuses choosing a
    // frame but still lets the bare "RP" ask for the position.
    if (state.menuOpen &&
        std::ranges::any_of(RefusedWithMenuOpen, [&](auto start) { return command.starts_with(start); }))
        return NotPossible;
    // The number of codes varies, which a fixed pattern cannot express, so this form stays out of
    // the table.
    if (command.starts_with("QM "))
        return queryValues(command.substr(3));
    return dispatch(command);
}

Answer Instrument::dispatch(std::string_view command)
{
    for (const Command& candidate : commandSet()) {
        if (const auto numbers = match(candidate.pattern, command); numbers && candidate.known)
            return candidate.run(*numbers);
    }
    return NotUnderstood;
}

// Builds the table anew for each command. The handlers keep copies of the local helpers, since
// they run after this function has returned.
std::vector<Instrument::Command> Instrument::commandSet()
{
    const bool is31x = m_model.family == Family::Series31x;
    const bool color = m_model.hasColorScreen();
    // Colour models know exactly one of the two key commands, "KY" or "EX 1990".
    const bool hasKeyCommand = m_model.name == "557VEXA" || m_firmware >= 7.03;
    const auto line = [](int number) { return reply(std::to_string(number)); };
    const auto defaultSetup = [this](Numbers) { return storeSetup(0, makeSetup(m_model, "Default", state.time)); };
    const auto replayPosition = [this](Numbers) {
        return reply(std::to_string(state.replayCount) + ',' + std::to_string(state.replayPosition));
    };
    return {
        {"", true, [](Numbers) { return Accepted; }},
        {"ID", true, [this](Numbers) { return reply(state.identity); }},
        {"IS", true, [this](Numbers) { return queryStatus(); }},
        {"ST", true, [=, this](Numbers) { return line(state.statusByte | (state.menuOpen ? MenuOpenBit : 0)); }},
        {"PC  %", true, [this](Numbers n) { return setBaud(n[0]); }},
        {"HO", true, [this](Numbers) { return setHold(true); }},
        {"AT", true, [this](Numbers) { return setHold(false); }},
        {"AS", true, [this](Numbers) { return setHold(false); }},
        {"QI 50", !is31x, [=, this](Numbers) { return line(static_cast<int>(state.mode)); }},
        {"IM %", !is31x, [this](Numbers n) { return setMode(n[0]); }},
        {"KY %", color && hasKeyCommand, [this](Numbers n) { return pressKey(n[0]); }},
        {"EX 1990, %", color && !hasKeyCommand, [this](Numbers n) { return pressKey(n[0]); }},
        {"RP", !is31x, replayPosition},
        {"RP  %", !is31x, [this](Numbers n) { return selectReplayFrame(n[0]); }},
        {"RP -%", !is31x, [this](Numbers n) { return selectReplayFrame(-n[0]); }},
        {"QM", m_model.name != "311" || m_firmware >= 2, [this](Numbers) { return listReadings(); }},
        {"QW %", true, [this](Numbers n) { return queryWaveform(n[0]); }},
        {"PW %,v", color && m_firmware >= 6, [this](Numbers n) { return announceUpload({false, n[0]}); }},
        {"QS", true, [this](Numbers) { return querySetup(0); }},
        {"QS %", true, [this](Numbers n) { return querySetup(memoryOfIndex(n[0])); }},
        {"PS", true, [this](Numbers) { return announceUpload({true, 0}); }},
        {"PS %", is31x && m_firmware >= 2, [this](Numbers n) { return announceUpload({true, n[0]}); }},
        {"RS  %", true, [this](Numbers n) { return recallSetup(n[0]); }},
        {"SS  %", true, [this](Numbers n) { return storeSetup(n[0], state.setup); }},
        {"DS", true, defaultSetup},
        {"QF", m_model.specialMemories > 2, [this](Numbers) { return queryMemoryFlags(); }},
        {"QP", !color, [this](Numbers) { return queryPrinterStream(); }},
        {"QP %,%,B", true, [this](Numbers n) { return startPrint(memoryOfIndex(n[0]), n[1]); }},
    };
}

Answer Instrument::queryStatus() const
{
    const bool needsHold = state.needsHold && m_model.family != Family::Series31x;
    // A ready instrument on hold answers 8192 + 256 = 8448. The 31x series never reports that it
    // needs hold, even if the state says so.
    return reply(std::to_string((state.ready ? 8192 : 0) | (state.hold ? 256 : 0) | (needsHold ? 4 : 0)));
}

Answer Instrument::setBaud(int baud)
{
    constexpr std::array Rates = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
    if (std::ranges::count(Rates, baud) == 0 || baud > m_model.topBaud())
        return NotPossible;
    state.baud = baud;
    return Accepted;
}

Answer Instrument::setHold(bool hold)
{
    state.hold = hold;
    if (!hold) {
        // Each release counts as a new sweep, even if the instrument was already running, and
        // drops any replay frame in favour of the live picture.
        ++state.sweep;
        state.replayPosition = 0;
    }
    return Accepted;
}

Answer Instrument::setMode(int mode)
{
    constexpr std::array Modes = {Mode::Scope,      Mode::Meter,       Mode::Harmonics,
                                  Mode::ScopeTrend, Mode::ScopeRecord, Mode::MeterTrend};
    if (std::ranges::count(Modes, static_cast<Mode>(mode)) == 0)
        return NotPossible;
    state.mode = static_cast<Mode>(mode);
    return Accepted;
}

Answer Instrument::pressKey(int key)
{
    constexpr int LastKey = 35;
    constexpr std::pair<int, Mode> ModeKeys[] = {{29, Mode::Scope}, {5, Mode::Meter}, {23, Mode::ScopeTrend}};
    const int holdKey = m_model.family == Family::Series540 ? 9 : 20;

    if (key < 1 || key > LastKey)
        return NotPossible;
    // Every key in range is recorded, also those without an effect here, because the screen works
    // out trace position, time span and key count from this history.
    state.keys.push_back(key);
    for (const auto& [modeKey, mode] : ModeKeys) {
        if (key == modeKey)
            state.mode = mode;
    }
    // The hold key toggles, and releasing by key starts a new sweep just as "AT" does.
    return key == holdKey ? setHold(!state.hold) : Accepted;
}

Answer Instrument::selectReplayFrame(int frame)
{
    // Frames count back from 0, the latest: with a replayCount of 10, 0 to -9 are possible and -10
    // is not.
    if (state.mode != Mode::Scope || frame > 0 || frame <= -state.replayCount)
        return NotPossible;
    state.replayPosition = frame;
    return Accepted;
}

Answer Instrument::listReadings()
{
    std::string line;
    for (const Reading& reading : state.readings[state.mode])
        line += (line.empty() ? "" : ",") + describeReading(reading);
    return reply(line);
}

Answer Instrument::queryValues(std::string_view arguments)
{
    // The 31x series keeps the ",V", which then fits no pattern, so the command is not understood.
    if (m_model.family != Family::Series31x && arguments.ends_with(",V"))
        arguments.remove_suffix(2);
    const bool oneAtATime = m_model.name == "311";
    std::string pattern = "%";
    // Grows the pattern to one "%" per code: "11,21,31" is matched against "%,%,%". The 311 stays
    // at a single "%", so a list is not understood there.
    for (auto commas = std::ranges::count(arguments, ','); commas > 0 && !oneAtATime; --commas)
        pattern += ",%";
    const auto codes = match(pattern, arguments);
    if (!codes)
        return NotUnderstood;

    std::vector<Reading>& readings = state.readings[state.mode];
    std::string line;
    for (const int code : *codes) {
        const auto reading = std::ranges::find(readings, code, &Reading::code);
        // One missing or unavailable reading refuses the whole query, except on the 311, which
        // accepts it with an empty line.
        if (reading == readings.end() || !reading->available)
            return oneAtATime ? reply("") : NotPossible;
        line += takeValue(*reading, m_valueQueries) + ',';
    }
    // Moves on once per answered query, not per value, and not for a refused one.
    ++m_valueQueries;
    // The pattern holds at least one "%", so there is always a trailing comma to drop.
    line.pop_back();
    return reply(line);
}

Answer Instrument::queryWaveform(int code) const
{
    const auto given = state.waveforms.find(code);
    // A waveform given in the state replaces the computed one and needs no active trace, but the
    // model must still have the trace and hold must not be called for.
    const bool isGiven = given != state.waveforms.end();
    if (!hasTrace(m_model, code) || !(isGiven || state.activeTraces.contains(code)) || mustHoldFirst())
        return NotPossible;
    const Waveform waveform = isGiven ? given->second : makeWaveform(m_model, state, code);
    Answer answer = Accepted;
    // The two records share one acknowledge: a comma ends the header and "\r" ends the samples and
    // with them the answer.
    appendRecord(answer, HeaderRecord, waveform.header, ',');
    appendRecord(answer, m_model.family == Family::Series31x ? ShortSampleRecord : LongSampleRecord, waveform.samples,
                 '\r');
    return answer;
}

Answer Instrument::querySetup(int memory) const
{
    if (memory != 0 && !state.memories.contains(memory))
        return NotPossible;
    Setup setup = memory == 0 ? state.setup : state.memories.at(memory);
    // Only the current setup gains the math part, on a copy, so neither the state nor a memory
    // changes.
    if (memory == 0 && state.activeTraces.contains(MathCode))
        setup = withMath(m_model, setup);

    constexpr std::size_t RecordOverhead = 5;
    Answer answer = reply(encodeSetup(setup));
    // The check byte positions are worked out from the record sizes and must agree with what
    // encodeSetup writes. A first record of 10 data bytes ends at 4 + 15 = 19 and notes 18.
    std::size_t end = Accepted.bytes.size() + std::string_view("#0").size();
    for (const auto& [id, data] : setup) {
        end += RecordOverhead + data.size();
        answer.checkBytes.push_back(end - 1);
    }
    return answer;
}

Answer Instrument::queryMemoryFlags() const
{
    std::string bitmap;
    for (int first = 0; first < m_model.memories + m_model.specialMemories; first += 8) {
        int flags = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit of the first byte is index 0, the current setup, which always exists.
            // With memories 1, 2 and 5 filled, that byte is 1 + 2 + 4 + 32 = 39.
            if (first + bit == 0 || state.memories.contains(memoryOfIndex(first + bit)))
                flags |= 1 << bit;
        }
        bitmap += static_cast<char>(flags);
    }
    return reply(std::to_string(m_model.memories) + ',' + std::to_string(m_model.specialMemories) + ',' + bitmap);
}

Answer Instrument::recallSetup(int memory)
{
    // Recalling copies the memory into the current setup; an empty memory leaves that setup as it
    // was.
    return state.memories.contains(memory) ? storeSetup(0, state.memories.at(memory)) : NotPossible;
}

Answer Instrument::storeSetup(int memory, const Setup& setup)
{
    // Must come before the lookup below, which creates the memory if it is new and would do so for
    // numbers the model lacks.
    if (memory != 0 && !hasMemory(memory))
        return NotPossible;
    (memory == 0 ? state.setup : state.memories[memory]) = setup;
    return Accepted;
}

Answer Instrument::announceUpload(Upload upload)
{
    // Memory 0 is the current setup. A waveform can only go to a reference trace that the model
    // has, and only in scope mode.
    const bool possible = upload.isSetup ? upload.target == 0 || hasMemory(upload.target)
                                         : upload.target % 10 == Reference && hasTrace(m_model, upload.target) &&
                                               state.mode == Mode::Scope;
    if (!possible)
        return NotPossible;
    // Valid for the very next command only, so the block has to follow at once.
    m_upload = upload;
    return Accepted;
}

Answer Instrument::receiveUpload(Upload upload, std::string_view block)
{
    if (upload.isSetup) {
        const auto setup = decodeSetup(block);
        return setup ? storeSetup(upload.target, *setup) : NotUnderstood;
    }
    constexpr std::size_t HeadSize = 5;
    // The block must be exactly as long as its head says: "#0", the code 0x81 and two length bytes
    // make the 5 of HeadSize, and one check byte closes it.
    if (!block.starts_with("#0\x81") || uploadSize(block) != block.size())
        return NotUnderstood;
    const std::string_view data = block.substr(HeadSize, block.size() - HeadSize - 1);
    if (block.back() != checkByte(data))
        return NotUnderstood;
    state.references[upload.target] = data;
    // Makes the uploaded reference available to queryWaveform.
    state.activeTraces.insert(upload.target);
    return Accepted;
}

Answer Instrument::queryPrinterStream()
{
    if (mustHoldFirst())
        return NotPossible;
    const std::string stream = encodePrinterStream(takeScreen(0));
    // Runs after encoding, so the stream still carries the grid as its own pen, while the kept
    // screen shows it in Ink.
    std::ranges::replace(state.lastScreen.pixels, 1, std::uint8_t{2});
    return {Accepted.bytes + std::to_string(stream.size()) + ',' + stream};
}

Answer Instrument::startPrint(int memory, int format)
{
    const bool color = m_model.hasColorScreen();
    // Colour models print PNG below firmware 7 and run lengths from 7 on. One of the 540 series
    // with firmware 6 therefore takes both 11 and 12.
    const int ownFormat = !color ? CompressedFormat : m_firmware < 7 ? PngFormat : RunLengthFormat;
    const auto encode = !color ? encodeCompressed : format == PngFormat ? encodePng : encodeRunLength;
    // The front panel of the 540 series and of the VEXA is mirrored in run lengths whatever their firmware.
    const bool mirrors =
        format == RunLengthFormat && (m_model.family == Family::Series540 || m_model.name == "557VEXA");
    if ((format != ownFormat && !mirrors) || (!color && !state.printsCompressed) || mustHoldFirst() ||
        (memory != 0 && !state.memories.contains(memory)))
        return NotPossible;
    // The picture is drawn and encoded here once, so later changes of the state do not alter the
    // blocks. The answer gives only the size and ends in a comma; the data waits for "0".
    m_printJob = PrintJob{encode(takeScreen(memory))};
    return {Accepted.bytes + std::to_string(m_printJob->data.size()) + ','};
}

Answer Instrument::sendPrintBlock(PrintJob job, bool repeat)
{
    // Blocks count from 1, and a repeat before the first block counts as asking for it.
    if (!repeat || job.blocksAsked == 0)
        ++job.blocksAsked;
    const std::size_t start = (job.blocksAsked - 1) * state.printBlockSize;
    // Asking beyond the end drops the job, so the transfer is over and cannot be repeated.
    if (start >= job.data.size())
        return NotPossible;
    // With blocks of 100, 250 bytes go out as 100, 100 and 50, and only the third carries the
    // closing code.
    const bool last = start + state.printBlockSize >= job.data.size();
    Answer answer = Accepted;
    appendRecord(answer, last ? LastPrintBlock : 0, job.data.substr(start, state.printBlockSize), '\r');
    // Kept after the last block too, so that this one can still be repeated.
    m_printJob = std::move(job);
    return answer;
}

bool Instrument::hasMemory(int memory) const
{
    return (memory >= 1 && memory <= m_model.memories) ||
           (memory >= FirstSpecialMemory && memory < FirstSpecialMemory + m_model.specialMemories);
}

/// Queries count on through the special memories, where recalling and saving jump to 1001.
int Instrument::memoryOfIndex(int index) const
{
    // On a model with 40 memories, index 41 is memory 1001. Other indexes stay as they are, and
    // the callers refuse those that hold no setup.
    const bool special = index > m_model.memories && index <= m_model.memories + m_model.specialMemories;
    return special ? FirstSpecialMemory + index - m_model.memories - 1 : index;
}

const Picture& Instrument::takeScreen(int memory)
{
    // A picture given in the state takes the place of the drawn one for every memory. The result
    // is kept as `lastScreen`, and the returned reference points there, so the next call
    // overwrites it.
    state.lastScreen = state.screen ? *state.screen : drawScreen(m_model, state, memory);
    return state.lastScreen;
}

}  // namespace simulator
