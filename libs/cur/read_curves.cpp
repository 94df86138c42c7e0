/*
 * Turns one curve item into a filled curve record. A `CurveReader` goes through the item's fields
 * in stored order and follows its pointers to the description, the producer chain and the list of
 * axes, and each axis that has a known role fills its part of the curve. The x axis must precede
 * the level axes, because its count says how many levels to read. Version and window kind decide
 * which fields exist, so a read that is moved or left out shifts those after it. What concerns the
 * surrounding window and trace goes back in `CurveExtras`.
 */
#include "libs/cur/read_curves.h"

#include "libs/cur/read_samples.h"
#include "libs/cur/units.h"
#include "platform/numbers.h"

#include <algorithm>

namespace cur {
namespace {

constexpr std::size_t LongestDescriptionLine = 255;

// An axis as stored. All fields are gathered before any is used, since the role, which tells x
// from levels, comes near the end or from the old-style view.
struct Axis {
    Offset Count = 0;
    Offset Samples = 0;
    std::string Title;
    Offset TitleTail = 0;
    std::string_view Unit;
    double Step = 0;
    double Origin = 0;
    int Exponent = ExponentUnset;
    int Divisions = 0;
    int Ladder = 0;
    int Role = 0;

    // The scale: by its edges from version 9, and before that by the old-style view.
    double Low = 0;
    double High = 0;
    // Counted in steps of the axis: 50 steps of 0.002 make 0.1 per division.
    double StepsPerDivision = 0;
    double Start = 0;
};

// Digits that do not parse count as 0, so a blank time field does not stop the reading.
int readDigits(FieldReader& in, int count)
{
    return static_cast<int>(platform::parseInteger(in.paddedText(count)).value_or(0));
}

double readTime(FieldReader& in)
{
    // The parts are read into variables first because C++ leaves the order of argument evaluation
    // open. The day, stored last, is the one read left inside the call.
    const int hour = readDigits(in, 2);
    const int minute = readDigits(in, 2);
    const int second = readDigits(in, 2);
    const int year = readDigits(in, 4);
    const int month = readDigits(in, 2);
    return CDTTD(readDigits(in, 2), month, year, hour, minute, second);
}

/// False, and the window's lines stay, when there is no text.
bool readDescription(Source& source, Offset pointer, WindowRecord& window)
{
    const std::string text = pointer == 0 ? std::string() : source.follow(pointer).countedText();
    if (text.empty())
        return false;
    window.DescrCount = 0;
    for (std::size_t start = 0; start < text.size() && window.DescrCount < MaxDescrLines;) {
        // Without a further newline, `find` gives its largest value and `min` turns that into the
        // end of the text. "a\n\nb" gives three lines, the middle one empty, while "a\n" gives
        // one, because `start` has then reached the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        window.Descr[window.DescrCount++] = text.substr(start, std::min(end - start, LongestDescriptionLine));
        start = end + 1;
    }
    return true;
}

/// The chain may end anywhere, and only our own last link holds a name.
void readProducerChain(Source& source, Offset first, WaveDataRecord& curve)
{
    // A block of 0 gives 0 again, so nested calls pass through the end of a chain without
    // following it.
    const auto pointerIn = [&](Offset block, int position) -> Offset {
        return block == 0 ? 0 : source.follow(block + position).u32();
    };
    const Offset third = pointerIn(pointerIn(first, 10), 0);
    if (third == 0)
        return;
    FieldReader producer = source.follow(third);
    // Another producer's link is no error: the curve just keeps its name. The field behind the
    // producer's text is a pointer, and may be read only after both of these tests have consumed
    // theirs.
    if (producer.u16() != 1 || producer.paddedText(ProducerWidth) != Producer)
        return;
    if (const Offset name = pointerIn(producer.u32(), 2); name != 0) {
        FieldReader in = source.follow(name);
        curve.Name = in.countedText();
        if (source.version() >= 8)
            curve.SourceCode = in.i16();
    }
}

// Serves a single curve. The stored count and the extras are not reset, so a second `read` on the
// same object would mix two curves.
class CurveReader {
public:
    CurveReader(Source& source, WindowKind kind, WaveDataRecord& curve)
        : m_source(source), m_isWave(kind == WindowKind::Waveform), m_curve(curve)
    {
    }

    CurveExtras read(Offset item, WindowRecord& window)
    {
        FieldReader in = m_source.follow(item);
        // The kind also tells how many blocks to expect: by `WaveKinds`, code 8 is a waveform of
        // three.
        m_blockCount = blockCountOf(in.u32(), m_isWave ? WaveKinds : SpectrumKinds);
        require(m_blockCount > 0, CurStatus::BadKind);
        m_extras.Described = readDescription(m_source, in.u32(), window);
        m_curve.Time = readTime(in);
        in.skip(PointerSize);
        readProducerChain(m_source, in.u32(), m_curve);

        // With any other value the item ends here for us: the curve gets no samples, and `Next`
        // stays 0, which ends the chain.
        if (in.u16() == 1) {
            readAxes(readRestOfItem(in));
            checkBlocks();
        }
        return m_extras;
    }

private:
    double version() const { return m_source.version(); }

    /// Waveform axes from version 9 on carry role and scale themselves.
    bool hasInlineScales() const { return m_isWave && version() >= 9; }

    /// Returns the pointer to the list of axes.
    Offset readRestOfItem(FieldReader& in)
    {
        const int flags = in.u16();
        // The shift binds tighter than the mask. Flags of 0x2C01 give 0x2C, or 44, and the mask
        // leaves 12.
        if (m_isWave)
            m_curve.SourceClass = flags >> 8 & SourceClassBits;
        in.skip(sizeof(double));
        const Offset axes = in.u32();
        in.skip(PointerSize);
        // A waveform has this field from version 9, a spectrum from version 10. The three tests
        // follow the stored order and can't be merged.
        if (hasInlineScales() || version() >= 10)
            m_extras.Current = in.u16() != 0;
        if (version() >= 10)
            m_extras.SpectrumKey = in.u16();
        if (hasInlineScales())
            m_extras.Next = in.u32();
        return axes;
    }

    void readAxes(Offset list)
    {
        FieldReader in = m_source.follow(list);
        for (int remaining = in.u16(); remaining > 0; --remaining) {
            const Axis axis = readAxis(in.u32());
            // An unknown role gives the index behind the last block, 3, which fails the test
            // below, so that axis is skipped. A spectrum takes role 2 alone, as one axis covers
            // all its blocks.
            const auto block = std::ranges::find(LevelRoles, axis.Role) - LevelRoles.begin();
            if (axis.Role == RoleX)
                takeXAxis(axis);
            else if (block < (m_isWave ? std::ssize(LevelRoles) : 1))
                takeLevelAxis(axis, static_cast<int>(block));
        }
    }

    Axis readAxis(Offset pointer)
    {
        FieldReader in = m_source.follow(pointer);
        Axis axis;
        axis.Count = in.u32();
        axis.Samples = in.u32();
        axis.Title = in.paddedText(NameWidth);
        axis.Unit = unitText(in.u16());
        in.skip(2);
        axis.Step = readReal(in);
        axis.Origin = readReal(in);
        in.skip(sizeof(double));
        const Offset view = in.u32();
        if (version() > 1)
            axis.TitleTail = in.u32();
        if (version() > 3)
            axis.Exponent = in.i16();
        if (version() > 6) {
            axis.Divisions = in.i16();
            axis.Ladder = in.i16();
        }
        if (hasInlineScales()) {
            axis.Low = readReal(in);
            axis.High = readReal(in);
            axis.Role = in.u16();
        }
        // Without inline scales the view is the sole source of the role, so it is followed
        // unconditionally. Where a newer waveform has a view too, its role replaces the inline
        // one, but the inline edges still set the scale.
        if (view != 0 || !hasInlineScales()) {
            FieldReader old = m_source.follow(view);
            axis.Role = old.u16();
            axis.StepsPerDivision = readReal(old);
            axis.Start = readReal(old);
        }
        return axis;
    }

    void takeXAxis(const Axis& axis)
    {
        // A repeated x axis must agree on the count, because levels may have been read by the
        // first one.
        require(m_storedCount.value_or(axis.Count) == axis.Count, CurStatus::BadFormat);
        m_storedCount = axis.Count;
        m_extras.SamplesCut = axis.Count > MaxCurveSamples;
        m_extras.XTitle = m_source.withTail(axis.Title, axis.TitleTail);
        if (axis.Samples != 0 && axis.Count > 0)
            readSamples(m_source, axis.Samples, axis.Count, SampleKind::Indexes, m_curve.Blocks[0].XIndexBlock);

        m_curve.XUnit = axis.Unit;
        m_curve.XOrigin = axis.Origin;
        m_curve.SampleInterval = axis.Step;
        m_curve.XExponent = axis.Exponent;
        if (version() > 6) {
            m_curve.XDivisions = axis.Divisions;
            m_curve.XLadder = static_cast<LadderKind>(axis.Ladder);
        }
        if (hasInlineScales()) {
            setXEdges(m_curve, {axis.Low, axis.High});
        } else if (m_isWave) {
            // A spectrum takes neither branch and gets no scale here.
            m_curve.XStart = axis.Start;
            m_curve.XPerDiv = axis.StepsPerDivision * axis.Step;
        }
    }

    void takeLevelAxis(const Axis& axis, int block)
    {
        require(m_storedCount.has_value(), CurStatus::BadFormat);
        m_extras.YTitle = m_source.withTail(axis.Title, axis.TitleTail);
        if (m_isWave) {
            readLevels(axis.Samples, block);
        } else {
            // The blocks of a spectrum lie back to back, the last one first. With three blocks the
            // indexes run 2, 1, 0, and each start is the end of the block before.
            Offset next = axis.Samples;
            for (int index = m_blockCount - 1; index >= 0; --index)
                next = readLevels(next, index);
        }

        m_curve.YUnit = axis.Unit;
        m_curve.YOffset = axis.Origin;
        m_curve.LevelUnit = axis.Step;
        // The steps between the levels, one fewer than the levels: 256 levels span 255. A count
        // too large for 32 bits is clipped.
        m_curve.LevelSpan = platform::saturate<std::int32_t>(axis.Count - 1);
        m_curve.YExponent = axis.Exponent;
        if (version() > 6) {
            m_curve.YDivisions = axis.Divisions;
            m_curve.YLadder = static_cast<LadderKind>(axis.Ladder);
        }
        if (hasInlineScales()) {
            setYEdges(m_curve, {axis.Low, axis.High});
        } else if (m_isWave) {
            m_curve.YCentre = axis.Start;
            m_curve.YPerDiv = axis.StepsPerDivision * axis.Step;
        }
    }

    /// Returns the offset behind the levels. A curve without samples gets no blocks.
    Offset readLevels(Offset start, int index)
    {
        if (*m_storedCount == 0)
            return start;
        CurveBlock& block = m_curve.Blocks[index];
        const Offset end = readSamples(m_source, start, *m_storedCount, SampleKind::Levels, block.LevelBlock);
        // Set after the samples have been read, so a count above 0 proves that the levels are
        // there. `checkBlocks` relies on this.
        block.Count = static_cast<int>(std::min<Offset>(*m_storedCount, MaxCurveSamples));
        return end;
    }

    // Demands levels for every block that the kind promised: kind 8 with two level axes fails. A
    // curve without samples passes, as it has no blocks to compare.
    void checkBlocks()
    {
        if (m_storedCount.value_or(0) == 0)
            return;
        for (int block = 0; block < m_blockCount; ++block)
            require(m_curve.Blocks[block].Count > 0, CurStatus::BadFormat);
        if (m_isWave && m_blockCount > 1)
            unifyEnvelope(m_curve, m_blockCount);
    }

    Source& m_source;
    bool m_isWave;
    WaveDataRecord& m_curve;
    int m_blockCount = 0;
    std::optional<Offset> m_storedCount;  ///< known from the x axis on
    CurveExtras m_extras;
};

}  // namespace

CurveExtras readCurve(Source& source, Offset item, WindowKind kind, WindowRecord& window, WaveDataRecord& curve)
{
    return CurveReader(source, kind, curve).read(item, window);
}

}  // namespace cur
