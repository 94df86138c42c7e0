/*
 * Turns the byte stream of a recording file into changes of the channels' curves. RecordingInput
 * delivers bytes, integers and texts and remembers for good once the data have ended; KwrParseTags
 * reads one tag at a time and hands it to RecordParser, which reads the rest of the record and
 * applies it. Samples carry no channel number, so the parser keeps count of whose turn it is.
 * KwrCheckHeader has to come first, and the caller reads whatever lies between the header and the
 * records.
 */
#include "app/screens/meter/recording_parser.h"

#include "app/screens/meter/channel.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/recording_format.h"
#include "kw47/gen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Beyond these, a number cannot come from a measurement. It is ignored, as it would break the scales.
constexpr double LargestReal = 1E+38;
// Keeps zero and negative steps out as well: units and intervals are used as divisors and in
// logarithms.
constexpr double SmallestStep = 1E-18;
constexpr int LargestDigits = 38;

bool IsOffset(double value)
{
    // A value that is not a number fails this comparison, and those in IsStep, so it is refused
    // too.
    return std::abs(value) <= LargestReal;
}

bool IsStep(double value)
{
    return value >= SmallestStep && value <= LargestReal;
}

/// A new unit comes with a divisor for the levels, and a shift of the levels with a new offset. Either half alone would
/// falsify every value so far.
bool CompletesScaleChange(KwrTag previous, KwrTag tag)
{
    // Only direct neighbours count as a pair, which is why the writer has to put the second record
    // right after the first.
    return (previous == KwrTag::YUnitValue && tag == KwrTag::LevelDivisor) ||
           (previous == KwrTag::LevelShift && tag == KwrTag::YOffset);
}

/// The record, or the one that completes it, may touch millions of levels.
bool TakesTime(KwrTag tag)
{
    return tag == KwrTag::Gap || tag == KwrTag::LevelShift || tag == KwrTag::YUnitValue || tag == KwrTag::LevelDivisor;
}

class RecordParser {
public:
    RecordParser(RecordingInput& input, std::span<WaveDataRecord* const> channels)
        : m_input(input), m_channels(channels)
    {
    }

    // True when the next sample belongs to the first channel, so that the channels have equally
    // many samples as far as the cycles were complete.
    bool betweenCycles() const { return m_current == 0; }
    bool outOfMemory() const { return m_outOfMemory; }
    bool cut() const { return m_cut; }

    void read(KwrTag tag)
    {
        switch (tag) {
        case KwrTag::Sample1:
        case KwrTag::Sample2:
        case KwrTag::Sample3:
        case KwrTag::Sample4:
            // The tag gives the size: Sample3 is 13, and 13 - 11 + 1 makes 3 bytes.
            append(m_input.integer(static_cast<int>(tag) - static_cast<int>(KwrTag::Sample1) + 1), 1);
            // With three channels the turn goes 0, 1, 2, 0. The list must not be empty, or this
            // would divide by zero.
            m_current = (m_current + 1) % m_channels.size();
            break;
        case KwrTag::Gap:
            // The turn does not pass on here: the gap goes to the current channel, and so does the
            // next sample.
            append(LvlNoValue, m_input.integer(4));
            break;
        case KwrTag::FirstChannel:
            // Brings the turn back to the first channel, whatever the samples before it left
            // behind.
            m_current = 0;
            break;
        case KwrTag::XUnitValue:
            // The number is read before it is judged, so a refused one is still consumed and the
            // next tag is found. The other records work the same way.
            if (const double seconds = m_input.real(); IsStep(seconds))
                change(m_channels, [&](WaveDataRecord& curve) { MtSetInterval(curve, seconds); });
            break;
        case KwrTag::XOrigin:
            setReal(m_channels, &WaveDataRecord::XOrigin, IsOffset);
            break;
        case KwrTag::XDigits:
            setDigits(m_channels, &WaveDataRecord::XDigits);
            break;
        case KwrTag::YUnitValue:
            // The channel byte is read while the argument is evaluated, hence before setReal reads
            // the number, which is the order in the file.
            setReal(readChannel(), &WaveDataRecord::LevelUnit, IsStep);
            break;
        case KwrTag::YOffset:
            setReal(readChannel(), &WaveDataRecord::YOffset, IsOffset);
            break;
        case KwrTag::YDigits:
            setDigits(readChannel(), &WaveDataRecord::YDigits);
            break;
        case KwrTag::Name:
            setText(readChannel(), &WaveDataRecord::Name);
            break;
        case KwrTag::YUnit:
            setText(readChannel(), &WaveDataRecord::YUnit);
            break;
        case KwrTag::Date:
            setTime(readChannel());
            break;
        case KwrTag::LevelShift:
            changeLevels(readChannel(), MtLvlShift);
            break;
        case KwrTag::LevelDivisor:
            changeLevels(readChannel(), MtLvlDivide);
            break;
        default:
            break;
        }
    }

private:
    using Curves = std::span<WaveDataRecord* const>;

    /// The one channel that the record names, or none if the file does not have it.
    Curves readChannel()
    {
        const auto channel = static_cast<std::size_t>(m_input.byte());
        // For an unknown channel the empty span lets the caller read the rest of the record
        // without changing a curve.
        return channel < m_channels.size() ? m_channels.subspan(channel, 1) : Curves();
    }

    /// A record that the end of the file has cut short changes nothing.
    template <typename Edit>
    void change(Curves curves, Edit edit)
    {
        // Also true after an overlong text, so such a record is dropped as a whole.
        if (m_input.stopped())
            return;
        for (WaveDataRecord* curve : curves)
            edit(*curve);
    }

    void append(std::int32_t level, int count)
    {
        change(m_channels.subspan(m_current, 1), [&](WaveDataRecord& curve) {
            const int room = MaxChannelSamples - curve.SampleCount;
            // If 200 places are free, a gap of 500 adds 200 and marks the recording as cut. The
            // mark stays set for the rest of the parse.
            m_cut = m_cut || count > room;
            // Plain assignment is enough, since the loop in KwrParseTags ends at the first failure
            // before another sample could overwrite it.
            m_outOfMemory = !MtSmpAdd(curve, level, std::min(count, room));
        });
    }

    void setReal(Curves curves, double WaveDataRecord::* field, bool (*isValid)(double))
    {
        if (const double value = m_input.real(); isValid(value))
            change(curves, [&](WaveDataRecord& curve) { curve.*field = value; });
    }

    void setDigits(Curves curves, int WaveDataRecord::* field)
    {
        if (const int digits = m_input.integer(2); std::abs(digits) <= LargestDigits)
            change(curves, [&](WaveDataRecord& curve) { curve.*field = digits; });
    }

    void setText(Curves curves, std::string WaveDataRecord::* field)
    {
        const std::string text = m_input.text();
        change(curves, [&](WaveDataRecord& curve) { curve.*field = text; });
    }

    void setTime(Curves curves)
    {
        // Date and time are read in separate statements because the order in which arguments are
        // evaluated is not fixed.
        const std::string date = m_input.text();
        const std::string time = m_input.text();
        change(curves, [&](WaveDataRecord& curve) { curve.Time = GenStrToDate(date, time); });
    }

    void changeLevels(Curves curves, void (*operation)(std::int32_t, WaveDataRecord&))
    {
        const std::int32_t operand = m_input.integer(4);
        change(curves, [&](WaveDataRecord& curve) { operation(operand, curve); });
    }

    RecordingInput& m_input;
    Curves m_channels;
    std::size_t m_current = 0;
    bool m_outOfMemory = false;
    bool m_cut = false;
};

}  // namespace

// m_handle is declared before m_stopped, so its initial 0 is in place before KwrOpen fills it. In
// the reverse order that 0 would overwrite the open handle.
RecordingInput::RecordingInput(const std::filesystem::path& path) : m_stopped(KwrOpen(path, m_handle) != KwrStatus::Ok)
{
}

RecordingInput::~RecordingInput()
{
    if (m_handle > 0)
        KwrClose(m_handle);
}

int RecordingInput::byte()
{
    KwrStatus status{};
    const int value = m_stopped ? -1 : KwrGetC(m_handle, status);
    // Once stopped, the value is -1 again at each call, so the state never reverts. The caller
    // gets 0 for the end as for a real zero byte, and only stopped() tells them apart.
    m_stopped = value < 0;
    ++m_position;
    return std::max(value, 0);
}

std::int32_t RecordingInput::integer(int size)
{
    KwrStatus status{};
    std::int32_t value = 0;
    m_stopped = m_stopped || KwrGetL(m_handle, size, value, status) != 0;
    m_position += size;
    return m_stopped ? 0 : value;
}

std::string RecordingInput::text()
{
    std::string result;
    // A zero byte ends the text, and so does the end of the file, where byte() returns 0.
    while (const int character = byte()) {
        // Longer than any name, unit or number of the recorder: the data end here, before the rest of the file is
        // read through in search of a terminator.
        if (result.size() == KwrLongestText) {
            m_stopped = true;
            break;
        }
        result += static_cast<char>(character);
    }
    return result;
}

double RecordingInput::real()
{
    return MtNumber(text());
}

bool KwrCheckHeader(RecordingInput& input)
{
    const auto isNext = [&](int expected) { return input.byte() == expected; };
    // The bytes are read in this order, up to the first mismatch. A file that ends after the
    // signature yields a 0 that fits the terminator, but then fails at the format byte.
    return std::ranges::all_of(KwrSignature, isNext) && isNext(0) && isNext(KwrFormatByte) && isNext(KwrFormatByte);
}

KwrParseEnd KwrParseTags(RecordingInput& input, std::span<WaveDataRecord* const> channels,
                         const std::function<bool()>& goOn)
{
    RecordParser parser(input, channels);
    KwrTag tag{};
    int zeros = 0;
    while (!parser.outOfMemory()) {
        const KwrTag previous = std::exchange(tag, static_cast<KwrTag>(input.byte()));
        zeros = tag == KwrTag{} ? zeros + 1 : 0;
        if (input.stopped() || tag == KwrTag::End || zeros >= KwrZeroRunEnd)
            break;
        if (zeros > 0)
            continue;
        // The question comes before the record's contents are read, so a no leaves the record
        // unapplied as a whole.
        if ((parser.betweenCycles() || TakesTime(tag)) && !CompletesScaleChange(previous, tag) && !goOn())
            break;
        // What follows a full window belongs to its successor, which the file cannot tell apart.
        if (parser.betweenCycles() && channels.front()->SampleCount >= MaxChannelSamples)
            return KwrParseEnd::Cut;
        parser.read(tag);
    }
    // Running out of memory outranks a cut. A no from goOn also ends as Read, so the caller has to
    // remember that it stopped.
    return parser.outOfMemory() ? KwrParseEnd::OutOfMemory : parser.cut() ? KwrParseEnd::Cut : KwrParseEnd::Read;
}
