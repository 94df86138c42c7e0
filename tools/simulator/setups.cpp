/*
 * Builds a model's starting setup and converts setups to and from the chain of records in which
 * they travel. After "#0", each record is a marker, a field id, a two-byte length, the data and a
 * check byte. makeSetup encodes its own fields once to learn how much filler brings them to the
 * model's size. uploadSize follows the lengths from record to record without testing check bytes,
 * and decodeSetup relies on it for the bounds before it verifies and stores the fields.
 */
#include "tools/simulator/setups.h"

#include "tools/simulator/fields.h"

#include <chrono>

namespace simulator {
namespace {

constexpr int MathSwitchField = 35;
constexpr int EarlyMathSwitchField = 36;
constexpr int MathFunctionField = 45;
constexpr int TitleField = 130;
constexpr int DateOrderField = 131;
// The highest id that makeSetup uses, so the sorted map puts the filler in the last record.
constexpr int FillerField = 200;

constexpr std::size_t LeadSize = 2;
// Marker, id and two length bytes; the check byte after the data is not counted.
constexpr std::size_t RecordHeadSize = 4;

int titleLines(const Model& model)
{
    switch (model.family) {
    case Family::Series31x:
        return model.name == "313" ? 1 : 6;
    case Family::Early55x:
        return 0;
    case Family::Later55x:
        return 4;
    default:
        return 1;
    }
}

/// Seconds since the start of 1995. The only number on the wire whose low byte comes first.
std::string makeStamp(const Timestamp& time)
{
    using namespace std::chrono;
    const sys_days date = year(time.year) / time.month / time.day;
    const seconds elapsed =
        date - sys_days(1995y / January / 1) + hours(time.hour) + minutes(time.minute) + seconds(time.second);
    // Reversal puts the low byte first: one day, 86400 or 0x15180 seconds, becomes 80 51 01 and
    // five zero bytes.
    const std::string stamp = bigEndian(elapsed.count(), 8);
    return {stamp.rbegin(), stamp.rend()};
}

std::string makeTitle(const Model& model, const std::string& name, const Timestamp& time)
{
    if (model.stampsSetups())
        return makeStamp(time) + name + '\0';
    std::string title;
    // With a count of 0 the name is left out, and the title is only date and time.
    for (int line = 0; line < titleLines(model); ++line)
        title += (line == 0 ? name : " ") + '\0';
    return title + padded(time.day, 2) + '/' + padded(time.month, 2) + '/' + padded(time.year, 4) + '\0' +
           padded(time.hour, 2) + ':' + padded(time.minute, 2) + ':' + padded(time.second, 2) + '\0';
}

std::size_t usualSize(const Model& model)
{
    return model.family == Family::Series31x ? 263 : model.family == Family::Early55x ? 371 : 413;
}

}  // namespace

Setup makeSetup(const Model& model, const std::string& name, const Timestamp& time)
{
    Setup setup = {
        {11, bytes({1})},                // input A: unit
        {12, bytes({2, 1, 1, 11, 10})},  // volts AC, and the frequency as sub reading
        {14, decimalReal(800)},          // the height of the screen
        {15, decimalReal(500)},          // resistance range
        {16, decimalReal(5e-8)},         // capacitance range
        {21, bytes({1})},                // input B likewise
        {22, bytes({1, 1, 1, 11, 10})},
        {24, decimalReal(16)},
        {31, bytes({0})},  // relative readings
        {MathSwitchField, bytes({0})},
        {EarlyMathSwitchField, bytes({0})},
        {MathFunctionField, bytes({1, 0, 0, 0, 0, 1, 1})},
        {115, bytes({3})},  // both inputs range automatically
        {TitleField, makeTitle(model, name, time)},
        {DateOrderField, bytes({0})},
        {FillerField, ""},
    };
    // Counting up from 0 brings in CR, XON and XOFF, which a transfer must leave alone.
    const std::size_t missing = usualSize(model) - encodeSetup(setup).size();
    // The size was measured with the filler record present but empty, so each byte added lengthens
    // the block by exactly one. After 255 the values start again from 0.
    for (std::size_t value = 0; value < missing; ++value)
        setup[FillerField] += static_cast<char>(value);
    return setup;
}

Setup withMath(const Model& model, Setup setup)
{
    if (model.family == Family::Early55x)
        setup[EarlyMathSwitchField] = bytes({0x01});
    else
        setup[MathSwitchField] = bytes({0x20});
    return setup;
}

std::string encodeSetup(const Setup& setup)
{
    std::string block = "#0";
    for (const auto& [id, data] : setup) {
        // The map runs in ascending id order, so the highest id carries the end marker.
        block += bytes({id == setup.rbegin()->first ? LastRecord : MoreRecords, id}) + bigEndian(std::ssize(data), 2) +
                 data + checkByte(data);
    }
    return block;
}

std::optional<std::size_t> uploadSize(std::string_view upload)
{
    // A reference is one record with a code in place of marker and id.
    const bool isReference = upload.substr(LeadSize).starts_with('\x81');
    const std::size_t headSize = isReference ? RecordHeadSize - 1 : RecordHeadSize;
    for (std::size_t start = LeadSize; start + headSize <= upload.size();) {
        // The final 1 is the check byte: a setup record at 2 with one data byte ends at 2 + 4 + 1
        // + 1 = 8.
        const std::size_t end = start + headSize + readBigEndian(upload.substr(start + headSize - 2, 2)) + 1;
        // Any other marker ends the chain, a reference's code included; decodeSetup rejects those
        // it doesn't know.
        if (upload[start] != MoreRecords)
            return end <= upload.size() ? std::optional(end) : std::nullopt;
        start = end;
    }
    return std::nullopt;
}

std::optional<Setup> decodeSetup(std::string_view block)
{
    // This also turns away bytes after the last record, and it keeps the reads in the loop below
    // within the block.
    if (uploadSize(block) != block.size())
        return std::nullopt;
    Setup setup;
    for (std::string_view rest = block.substr(LeadSize); !rest.empty();) {
        const auto marker = readBigEndian(rest.substr(0, 1));
        if (marker != MoreRecords && marker != LastRecord)
            return std::nullopt;
        const std::string_view data = rest.substr(RecordHeadSize, readBigEndian(rest.substr(2, 2)));
        if (rest[RecordHeadSize + data.size()] != checkByte(data))
            return std::nullopt;
        // Without the cast, ids above 127 such as 130 would become negative keys where char is
        // signed. A repeated id replaces the earlier data.
        setup[static_cast<unsigned char>(rest[1])] = data;
        rest.remove_prefix(RecordHeadSize + data.size() + 1);
    }
    return setup;
}

}  // namespace simulator
