// Reads a waveform group into a curve.
#include "kw47/csv.h"
#include "kw47/wav.h"
#include "libs/csv/numbers.h"
#include "libs/csv/read_scales.h"
#include "libs/csv/survey.h"
#include "libs/envelope.h"
#include "libs/failure.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace csv;
using namespace formats;

namespace {

// readRows names its three level blocks one by one, so a higher limit needs changes there too.
constexpr int MostBlocks = 3;
constexpr std::size_t LongestDefaultName = 49;
constexpr double LargestIndex = std::numeric_limits<std::int32_t>::max();
constexpr double LongestInterval = 1E20;
// A level unit below this counts as zero, since dividing by it would push nearly every value out
// of range.
constexpr double SmallestLevelUnit = 5E-19;

/// Two digits and the separator between them.
constexpr int ShortestRow = 3;

/// Rounds halves away from zero. The value must fit.
std::int32_t nearest(double value)
{
    // The cast drops the fraction, so the half is added away from zero first: 2.5 becomes 3 and
    // -2.5 becomes -3.
    return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

// Turns a number into a stored level. The special cases are settled before any scaling, and
// `curve` is not const because its level unit may be replaced on the way.
std::int32_t levelFrom(std::optional<double> value, WaveDataRecord& curve)
{
    if (!value)
        return LvlNoValue;
    if (isOverRange(*value))
        return LvlOverRange;
    if (isUnderRange(*value))
        return LvlInvalid;
    // Without a usable unit, zeros are stored as level 0 until the first other value sets the unit
    // to 1. That unit then holds for the rest of the curve.
    if (std::abs(curve.LevelUnit) < SmallestLevelUnit) {
        if (std::abs(*value) < SmallestLevelUnit)
            return 0;
        curve.LevelUnit = 1;
    }
    // With an offset of 1 and a unit of 0.5, the value 3 becomes level 4. Clamping before rounding
    // keeps the result within 32 bits, so a value beyond the scale ends as one of the two special
    // levels.
    const double level = (*value - curve.YOffset) / curve.LevelUnit;
    return nearest(std::clamp<double>(level, LvlInvalid, LvlOverRange));
}

// Unlike a level, an x has no special value to fall back on: a missing one, or one out of range on
// either side, ends the reading.
double xFrom(std::optional<double> x)
{
    require(x && !isOverRange(std::abs(*x)), CsvStatus::BadRow);
    return *x;
}

void allocate(ElemBlock& block, int count)
{
    require(GenElemsAlloc(block, count, sizeof(std::int32_t), false) == 0, CsvStatus::OutOfMemory);
}

/// Fills the blocks, of which a single one has indexes. False when an index does not fit 32 bits. Where gaps have no
/// value, a row may end behind its x, as tools write a value that is missing. The numbers are taken from `kept` where
/// they were kept as they were read before, and from the lines otherwise.
bool readRows(const Group& group, int blockCount, bool gapsHaveNoValue, const KeptNumbers* kept, WaveDataRecord& curve,
              std::int32_t& progress)
{
    using Samples = LockedElems<std::int32_t>;
    const Samples indexes(curve.Blocks[0].XIndexBlock);
    const std::array blocks{Samples(curve.Blocks[0].LevelBlock), Samples(curve.Blocks[1].LevelBlock),
                            Samples(curve.Blocks[2].LevelBlock)};
    // A row is collected here before it is stored, as shareSpecialLevels needs the levels of all
    // its blocks together.
    std::array<std::int32_t, MostBlocks> levels{};
    std::array<double, 1 + MostBlocks> plain{};
    std::array<std::optional<double>, 1 + MostBlocks> parsed;

    for (int row = 0; row < curve.SampleCount; ++row) {
        // Most rows hold numbers alone, which are taken where they stand; the others are parsed cell by cell. Those
        // of the first group need not even be looked through for their end first.
        const std::span wanted = std::span(plain).first(blockCount + 1);
        bool isPlain = false;
        if (kept) {
            // Each row takes one number for x and one per block, so with two blocks row 4 starts
            // at number 12. The cast comes first to multiply in the wider type.
            const auto first = static_cast<std::size_t>(row) * (blockCount + 1);
            for (int cell = 0; cell <= blockCount; ++cell)
                parsed[cell] = (*kept)[first + cell];
        } else if (const auto length =
                       group.Number == 1 ? plainRowOf(group.Lines.ahead(), group.Separator, wanted) : std::nullopt) {
            // The row was only looked at ahead, so the reader still has to be moved past it.
            group.Lines.pass(*length);
            isPlain = true;
        } else {
            const std::string_view line = group.Lines.next().value_or("");
            isPlain = plainNumbersOf(line, group.Number, group.Separator, wanted);
            if (!isPlain) {
                const Cells cells = group.cellsOf(line);
                // Where gaps have no value, one cell is enough. Otherwise x and every block need
                // theirs, which makes four cells for three blocks.
                require(cells.count() > (gapsHaveNoValue ? 0 : blockCount), CsvStatus::BadRow);
                for (int cell = 0; cell <= blockCount; ++cell)
                    parsed[cell] = parseNumber(cells[cell]);
            }
        }
        const auto number = [&](int cell) { return isPlain ? std::optional(plain[cell]) : parsed[cell]; };
        if (row == 0)
            curve.XOrigin = xFrom(number(0));
        for (int block = 0; block < blockCount; ++block)
            levels[block] = levelFrom(number(block + 1), curve);

        // With several blocks only the x of the first row is used, as the origin; the rows then
        // count as evenly spaced.
        if (blockCount > 1) {
            shareSpecialLevels(std::span(levels).first(blockCount));
        } else {
            const double index = (xFrom(number(0)) - curve.XOrigin) / curve.SampleInterval;
            // The half leaves room for the rounding in nearest. The comparison is negated so that
            // a NaN is turned down as well.
            if (!(std::abs(index) + 0.5 < LargestIndex))
                return false;
            indexes[row] = nearest(index);
            // Indexes must rise strictly. With an origin of 0 and an interval of 0.25, x values of
            // 0.5 and 0.55 both round to index 2, which makes a bad row.
            require(row == 0 || indexes[row] > indexes[row - 1], CsvStatus::BadRow);
        }
        for (int block = 0; block < blockCount; ++block)
            blocks[block][row] = levels[block];
        countRow(progress);
    }
    return true;
}

/// The distance between all neighbours, or 0 when it varies.
int commonStep(const CurveBlock& block)
{
    const LockedElems<const std::int32_t> indexes(block.XIndexBlock);
    // A single row has no neighbour and counts as step 1. As readRows lets only rising indexes
    // through, a real step is above 0 and cannot be confused with the result for varying ones.
    const int step = block.Count > 1 ? indexes[1] - indexes[0] : 1;
    for (int row = 2; row < block.Count; ++row) {
        if (indexes[row] - indexes[row - 1] != step)
            return 0;
    }
    return step;
}

// Expects a sample count above 0 and `lines` before the first sample row. `kept` may be null, and
// then the rows are read from the lines.
void readSamples(const Group& group, std::int64_t fileSize, bool gapsHaveNoValue, const KeptNumbers* kept,
                 WaveDataRecord& curve, std::int32_t& progress)
{
    group.Lines.failWith(CsvStatus::BadRow);
    const std::int64_t firstRow = group.Lines.position();
    // The count may come from a header row, so it is held against the rest of the file before
    // memory is taken for it: 300 remaining bytes allow 100 rows at most.
    require(curve.SampleCount <= (fileSize - firstRow) / ShortestRow, CsvStatus::BadRow);
    const int blockCount = group.cellsOf(group.Lines.nextFilled()).count() - 1;
    require(blockCount >= 1 && blockCount <= MostBlocks, CsvStatus::BadRow);
    group.Lines.putBack();

    for (CurveBlock& block : std::span(curve.Blocks).first(blockCount)) {
        allocate(block.LevelBlock, curve.SampleCount);
        block.Count = curve.SampleCount;
    }
    if (blockCount == 1)
        allocate(curve.Blocks[0].XIndexBlock, curve.SampleCount);

    // Starts over with a tenfold interval until all indexes fit. An x lying 5E6 behind the origin
    // gives index 5E9 at an interval of 1E-3, which is too large, but 5E8 at 1E-2. The progress is
    // reset so that repeated rows are not counted twice.
    for (const std::int32_t progressBefore = progress;
         !readRows(group, blockCount, gapsHaveNoValue, kept, curve, progress);) {
        curve.SampleInterval *= 10;
        ++curve.XExponent;
        require(curve.SampleInterval <= LongestInterval, CsvStatus::BadRow);
        group.Lines.seek(firstRow);
        progress = progressBefore;
    }

    // Indexes such as 0, 5, 10 say no more than an interval five times as long, so the interval is
    // widened and the row number replaces the index.
    if (const int step = blockCount == 1 ? commonStep(curve.Blocks[0]) : 0; step > 0) {
        widenInterval(curve, step);
        GenElemsFree(curve.Blocks[0].XIndexBlock);
    }
}

}  // namespace

CsvStatus CsvRdWv(CsvFile& file, CsvLabels& labels, int group, WindowRecord& window, TraceRecord& trace,
                  WaveDataRecord& curve, std::int32_t& progress, char separator)
{
    WvSmpsFree(curve);
    const auto status = attempt<CsvStatus>([&] {
        LineReader lines(file, CsvStatus::BadHeader);
        const Group wanted{lines, group, separator};
        const std::string_view first = lines.nextFilled();
        lines.putBack();
        const bool headerRows = hasHeaderRows(first);
        std::optional<KeptNumbers> kept;
        if (headerRows) {
            readHeaderRows(wanted, labels, window, trace, curve);
        } else {
            curve.Name = labels[CsvRowTitle].substr(0, LongestDefaultName);
            kept = deriveScales(wanted, trace, curve, progress);
        }

        // Remembered before the count is limited, and reported only after reading, so that the
        // curve holds its first samples although the status says that some were cut.
        const bool cut = curve.SampleCount > MaxCurveSamples;
        curve.SampleCount = std::min(curve.SampleCount, MaxCurveSamples);
        // Numbers that were dropped for being too many are passed as null, which makes readRows go
        // through the lines again.
        if (curve.SampleCount > 0)
            readSamples(wanted, file.Size, !headerRows, kept && kept->kept() ? &*kept : nullptr, curve, progress);
        require(!cut, CsvStatus::SamplesCut);
    });
    // A cut curve is still usable and stays; after any other failure no half-filled blocks are
    // left behind.
    if (status != CsvStatus::Success && status != CsvStatus::SamplesCut) {
        WvSmpsFree(curve);
        curve.SampleCount = 0;
    }
    return status;
}
