// Writes a table: each group makes its own cells, and the table puts them side by side.
#include "kw47/csv.h"
#include "kw47/gen.h"
#include "kw47/wav.h"
#include "libs/csv/cells.h"
#include "libs/csv/file.h"
#include "libs/csv/numbers.h"
#include "libs/failure.h"
#include "libs/number_format.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace csv;
using namespace formats;

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Rows gather in memory up to about this size, so that the stream is not written to for each of
// them.
constexpr std::size_t FlushSize = 256 * 1024;

/// A truly empty cell would divide two groups.
constexpr char BlankCell = ' ';

std::string quotedText(std::string_view text)
{
    return Quote + std::string(text) + Quote;
}

/// For what the user may have typed, and other programs may not know the code page of.
std::string quotedTitle(std::string text)
{
    // The text is a copy, so the caller's title keeps its sign. Units go through quotedText
    // instead and are written unchanged.
    std::ranges::replace(text, MicroSign, 'u');
    return quotedText(text);
}

/// The cells of a header row behind its label. An empty one, and any further column, is blank.
using Values = std::array<std::string, 2>;
using HeaderValues = std::array<Values, CsvRowDescription>;

// Fills the rows that both kinds of group share. Rows that are left empty here, and not set by the
// caller either, come out as blank cells.
HeaderValues commonValues(const std::string& title, int ordinal, const std::string& kind, const WaveDataRecord& curve)
{
    HeaderValues rows;
    rows[CsvRowTitle] = {quotedTitle(title)};
    rows[CsvRowOrdinal] = {std::to_string(ordinal)};
    rows[CsvRowKind] = {quotedText(kind)};
    rows[CsvRowDate] = {GenDateShortDate(curve.Time)};
    rows[CsvRowTime] = {GenDateLongTime(curve.Time)};
    // Levels are counted from 0, so a span of 255 gives 256 of them. The sum is made in 64 bits
    // because the largest span plus one would overflow an int.
    rows[CsvRowLevelCount] = {std::to_string(std::int64_t{curve.LevelSpan} + 1)};
    return rows;
}

// One group of the table, as TableWriter sees it. The group knows its own cells and widths, while
// the writer places the separators between groups and pads a group that has run out of rows.
class Columns {
public:
    virtual ~Columns() = default;

    virtual const WindowRecord& window() const = 0;
    virtual const std::string& title() const = 0;
    virtual HeaderValues headerValues(int ordinal) const = 0;

    /// Columns of the header and description rows, and of the sample rows.
    virtual int width() const = 0;
    // May be smaller than width(). Padding below the last sample has to use this one, or the
    // groups to the right would shift.
    virtual int sampleWidth() const = 0;

    virtual int rowCount() const = 0;
    // Appends exactly sampleWidth() cells with separators between them, but none before or after.
    // `row` must be below rowCount().
    virtual void appendSample(std::string& out, int row) const = 0;
};

// Cells of a waveform: x and one column per level block. It refers to the group, curve and style
// without copying them, so they must outlive it, and it holds its sample blocks locked as long as
// it exists.
class WaveColumns : public Columns {
public:
    WaveColumns(const CsvWaveGroup& group, const CsvStyle& style)
        : m_group(group),
          m_curve(*group.Curve),
          m_style(style),
          m_x(style.Decimal, m_curve.XExponent),
          m_y(style.Decimal, m_curve.YExponent),
          m_blockCount(std::max(WvCurves(m_curve), 1)),
          m_indexes(m_curve.Blocks[0].XIndexBlock),
          m_levels{Levels(m_curve.Blocks[0].LevelBlock), Levels(m_curve.Blocks[1].LevelBlock),
                   Levels(m_curve.Blocks[2].LevelBlock)}
    {
    }

    const WindowRecord& window() const override { return *m_group.Window; }
    const std::string& title() const override { return m_group.Trace.Name; }
    int width() const override { return 1 + m_blockCount; }
    // A curve with indexes has a single level column beside its x.
    int sampleWidth() const override { return indexed() ? 2 : width(); }
    int rowCount() const override { return indexed() ? m_curve.Blocks[0].Count : m_curve.SampleCount; }

    HeaderValues headerValues(int ordinal) const override
    {
        const TraceRecord& trace = m_group.Trace;
        const NumberFormat full(m_style.Decimal);
        // The kinds are ordered by number of blocks, with the one for a single block first. The
        // constructor counts at least one block, so the index never falls below 0.
        HeaderValues rows = commonValues(title(), ordinal, m_style.WaveKinds[m_blockCount - 1], m_curve);
        rows[CsvRowXPerDiv] = {m_x(trace.XPerDiv)};
        rows[CsvRowXStart] = {m_x(trace.XStart)};
        rows[CsvRowSamplesPerDiv] = {full(trace.XPerDiv / m_curve.SampleInterval)};
        // This is the number of rows really written, which for a curve with indexes is the count
        // of its first block.
        rows[CsvRowSampleCount] = {std::to_string(rowCount())};
        rows[CsvRowXUnit] = {quotedText(m_curve.XUnit)};
        rows[CsvRowXTitle] = {quotedTitle(trace.XTitle)};
        rows[CsvRowYPerDiv] = {m_y(trace.YPerDiv)};
        rows[CsvRowYCentre] = {m_y(trace.YCentre)};
        rows[CsvRowLevelsPerDiv] = {full(trace.YPerDiv / m_curve.LevelUnit)};
        rows[CsvRowYUnit] = {quotedText(m_curve.YUnit)};
        rows[CsvRowYTitle] = {quotedTitle(trace.YTitle)};
        return rows;
    }

    void appendSample(std::string& out, int row) const override
    {
        // With an origin of 0.5 and an interval of 0.25, index 3 gives 1.25. Without indexes the
        // row number takes their place.
        m_x.append(out, m_curve.XOrigin + (indexed() ? m_indexes[row] : row) * m_curve.SampleInterval);
        for (int block = 0; block < sampleWidth() - 1; ++block) {
            out += m_style.Separator;
            // A block may be shorter than the table of its group; its missing rows are written as
            // having no value instead of being read past its end.
            appendLevel(out, row < m_curve.Blocks[block].Count ? m_levels[block][row] : LvlNoValue);
        }
    }

private:
    using Levels = LockedElems<const std::int32_t>;

    bool indexed() const { return !m_indexes.empty(); }

    // The special levels are ordinary integers, so they must be caught before scaling or they
    // would appear as measured values. levelFrom in the reader makes the same distinction in the
    // other direction.
    void appendLevel(std::string& out, std::int32_t level) const
    {
        if (level == LvlOverRange)
            out += OverRangeText;
        else if (level == LvlInvalid)
            out += UnderRangeText;
        else if (level == LvlNoValue)
            out += NoValueText;
        else
            m_y.append(out, m_curve.YOffset + level * m_curve.LevelUnit);
    }

    const CsvWaveGroup& m_group;
    // Has to stay ahead of the formats, the block count and the locked blocks, as members are
    // initialised in the order of their declaration and those are made from the curve.
    const WaveDataRecord& m_curve;
    const CsvStyle& m_style;
    NumberFormat m_x;
    NumberFormat m_y;
    int m_blockCount;
    Levels m_indexes;
    std::array<Levels, 3> m_levels;
};

// Cells of a spectrum: frequency, magnitude and phase. The last two are not stored but worked out
// from the real and imaginary parts whenever they are asked for.
class SpectrumColumns : public Columns {
public:
    SpectrumColumns(const CsvSpectrumGroup& group, const CsvStyle& style)
        : m_group(group),
          m_data(*group.Data),
          m_style(style),
          m_full(style.Decimal),
          m_re(m_data.ReBlock),
          m_im(m_data.ImBlock)
    {
    }

    const WindowRecord& window() const override { return *m_group.Window; }
    const std::string& title() const override { return m_group.View->GraphTitle; }
    int width() const override { return 3; }
    int sampleWidth() const override { return width(); }
    // Given by the caller and not tied to the lines that exist: rows beyond those get 0 for
    // magnitude and phase.
    int rowCount() const override { return m_group.RowCount; }

    HeaderValues headerValues(int ordinal) const override
    {
        // The scales are chosen so that the largest value reaches four divisions: a top magnitude
        // of 20 gives 5 per division.
        constexpr int DivisionsAboveCentre = 4;
        double magnitudePerDiv = 0;
        double phasePerDiv = 0;
        for (int line = 0; line <= rowCount(); ++line) {
            magnitudePerDiv = std::max(magnitudePerDiv, magnitude(line) / DivisionsAboveCentre);
            phasePerDiv = std::max(phasePerDiv, phase(line) / DivisionsAboveCentre);
        }

        const WaveDataRecord& curve = m_data.Curve;
        HeaderValues rows = commonValues(title(), ordinal, m_style.SpectrumKind, curve);
        rows[CsvRowXPerDiv] = {m_full(m_data.Fundamental)};
        rows[CsvRowXStart] = {m_full(0)};
        rows[CsvRowSamplesPerDiv] = {m_full(m_data.Fundamental / curve.SampleInterval)};
        rows[CsvRowSampleCount] = {std::to_string(rowCount())};
        rows[CsvRowXUnit] = {quotedText("Hz")};
        rows[CsvRowXTitle] = {quotedText(m_style.Frequency)};
        // Rows with two values fill both the magnitude and the phase column; those with one leave
        // the phase column blank.
        rows[CsvRowYPerDiv] = {m_full(magnitudePerDiv), m_full(phasePerDiv)};
        rows[CsvRowYCentre] = {m_full(curve.YReference), m_full(curve.YCentre)};
        rows[CsvRowLevelsPerDiv] = {m_full(magnitudePerDiv / curve.LevelUnit), m_full(phasePerDiv / curve.LevelUnit)};
        rows[CsvRowYUnit] = {quotedText(curve.YUnit), quotedText(m_style.PhaseUnit)};
        rows[CsvRowYTitle] = {quotedTitle(m_style.Magnitude), quotedTitle(m_style.Phase)};
        return rows;
    }

    void appendSample(std::string& out, int row) const override
    {
        const std::int64_t line = std::int64_t{row} * (m_group.View->SpectrumType ? m_data.Periods : 1);
        m_full.append(out, static_cast<double>(line) * m_data.LineSpacing);
        out += m_style.Separator;
        m_full.append(out, magnitude(line));
        out += m_style.Separator;
        m_full.append(out, phase(line));
    }

private:
    // Guards each access to the two blocks, which count only as far as the shorter one reaches.
    bool computed(std::int64_t line) const { return line >= 0 && line < std::min(std::ssize(m_re), std::ssize(m_im)); }

    double magnitude(std::int64_t line) const { return computed(line) ? std::hypot(m_re[line], m_im[line]) : 0; }

    /// From 0 up to 360 degrees.
    double phase(std::int64_t line) const
    {
        // The magnitude is also 0 for lines that were not computed, so this test keeps the next
        // step from reading outside the blocks.
        if (line == 0 || magnitude(line) == 0)
            return 0;
        const double degrees = std::atan2(m_im[line], m_re[line]) * 180 / std::numbers::pi;
        // atan2 gives -180 to 180 degrees, so -90 becomes 270. A tiny negative angle plus 360
        // rounds to 360 itself, which fmod turns into 0.
        return degrees < 0 ? std::fmod(degrees + 360, 360) : degrees;
    }

    const CsvSpectrumGroup& m_group;
    const SpDataRecord& m_data;
    const CsvStyle& m_style;
    NumberFormat m_full;
    LockedElems<const double> m_re;
    LockedElems<const double> m_im;
};

// Puts the groups side by side. Text builds up in one buffer that writeRow empties when it grows
// large.
class TableWriter {
public:
    TableWriter(CsvFile& file, std::span<const CsvGroup> groups, const CsvStyle& style)
        : m_stream(file.Stream), m_style(style)
    {
        // The order of the groups is their order from left to right. Each object keeps a reference
        // to its element, so the span's elements must stay in place until the table is written.
        for (const CsvGroup& group : groups) {
            if (const auto* wave = std::get_if<CsvWaveGroup>(&group))
                m_groups.push_back(std::make_unique<WaveColumns>(*wave, style));
            else
                m_groups.push_back(std::make_unique<SpectrumColumns>(std::get<CsvSpectrumGroup>(group), style));
        }
    }

    void write(std::int32_t& progress)
    {
        writeHeaderRows();
        writeDescriptionRows();
        // An empty line parts the descriptions from the samples.
        m_out += LineEnd;
        writeSampleRows(progress);
        // Writes what is left below the size at which writeRow flushes by itself; without it the
        // end of the table would be lost.
        flush();
    }

private:
    /// `appendCells` gets each group with its index.
    void writeRow(auto&& appendCells)
    {
        for (std::size_t index = 0; index < m_groups.size(); ++index) {
            // Two separators in a row leave a truly empty cell, which marks the border between
            // groups, as in "1;2;;1;3".
            if (index > 0)
                m_out.append(2, m_style.Separator);
            appendCells(*m_groups[index], index);
        }
        m_out += LineEnd;
        if (m_out.size() >= FlushSize)
            flush();
    }

    void appendBlanks(int width)
    {
        // A width of 3 with semicolons gives " ; ; ": each cell holds a blank, so none is mistaken
        // for the border of a group.
        m_out += BlankCell;
        for (int column = 1; column < width; ++column)
            m_out += {m_style.Separator, BlankCell};
    }

    void appendLabelled(int row, const Values& values, int width)
    {
        m_out += quotedText(m_style.Labels[row]);
        // The label takes the first column. A group of width 4 with one value thus gets its label,
        // the value and two blanks.
        for (int column = 0; column < width - 1; ++column) {
            m_out += m_style.Separator;
            if (column < std::ssize(values) && !values[column].empty())
                m_out += values[column];
            else
                m_out += BlankCell;
        }
    }

    void writeHeaderRows()
    {
        // All values are made once beforehand, as a spectrum goes through its lines to find its
        // scales and would otherwise do so again for every row.
        std::vector<HeaderValues> values;
        for (auto group = m_groups.begin(); group != m_groups.end(); ++group) {
            // Groups of the same title are told apart by their ordinal, which counts the earlier
            // ones: titles A, B, A get 1, 1 and 2.
            const auto sameTitle = [&](const auto& earlier) { return earlier->title() == (*group)->title(); };
            values.push_back(
                (*group)->headerValues(1 + static_cast<int>(std::count_if(m_groups.begin(), group, sameTitle))));
        }
        for (int row = 0; row < CsvRowDescription; ++row)
            writeRow([&](const Columns& group, std::size_t index) {
                appendLabelled(row, values[index][row], group.width());
            });
    }

    // The table is as long as its longest group; without groups this is 0 and no rows follow.
    int largest(auto&& measure) const
    {
        int result = 0;
        for (const auto& group : m_groups)
            result = std::max(result, measure(*group));
        return result;
    }

    void writeDescriptionRows()
    {
        const int rowCount = largest([](const Columns& group) { return group.window().DescrCount; });
        for (int row = 0; row < rowCount; ++row) {
            writeRow([&](const Columns& group, std::size_t) {
                // Each line of a description gets the label again. Groups with fewer lines are
                // filled up with blanks to keep the columns aligned.
                if (row < group.window().DescrCount)
                    appendLabelled(CsvRowDescription, {quotedTitle(group.window().Descr[row])}, group.width());
                else
                    appendBlanks(group.width());
            });
        }
    }

    void writeSampleRows(std::int32_t& progress)
    {
        const int rowCount = largest([](const Columns& group) { return group.rowCount(); });
        for (int row = 0; row < rowCount; ++row) {
            writeRow([&](const Columns& group, std::size_t) {
                if (row < group.rowCount())
                    group.appendSample(m_out, row);
                else
                    appendBlanks(group.sampleWidth());
            });
            // Counts rows of the table, not samples, so a row shared by several groups counts
            // once.
            countRow(progress);
        }
    }

    void flush()
    {
        // The stream is flushed along with the write so that a failure shows here and ends the
        // writing, not unnoticed later.
        require(m_stream.write(m_out.data(), std::ssize(m_out)).flush().good(), CsvStatus::WriteError);
        m_out.clear();
    }

    std::fstream& m_stream;
    const CsvStyle& m_style;
    std::vector<std::unique_ptr<Columns>> m_groups;
    std::string m_out;
};

}  // namespace

// Writing starts where the stream stands; nothing is sought or truncated first.
CsvStatus CsvSvCurves(CsvFile& file, std::span<const CsvGroup> groups, const CsvStyle& style, std::int32_t& progress)
{
    // The groups are set up inside `attempt` too, so a failure there also becomes a status. The
    // writer is a temporary, which releases the sample blocks as soon as the table is done.
    return attempt<CsvStatus>([&] { TableWriter(file, groups, style).write(progress); });
}
