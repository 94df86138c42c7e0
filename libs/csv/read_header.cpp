/*
 * Reads the rows above a group's samples into the curve, trace and window records. The fixed rows
 * are first copied to strings, from which both axes are worked out; the description rows are then
 * taken straight from the line reader. All steps share that one reader, so they must run in the
 * order of the rows, and it is left standing before the first line of samples.
 */
#include "libs/csv/numbers.h"
#include "libs/csv/read_scales.h"
#include "libs/csv/survey.h"
#include "libs/failure.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace csv {
namespace {

using formats::require;

using HeaderCells = std::array<std::string, CsvRowDescription>;

// Each value is copied, since a line is valid only until the next one is read. The end of the file
// reads as an empty line.
HeaderCells readHeaderCells(const Group& group)
{
    HeaderCells cells;
    for (int row = 0; row < CsvRowDescription; ++row) {
        const Cells rowCells = group.cellsOf(group.Lines.next().value_or(""));
        const std::string_view value = rowCells[1];
        require(!value.empty() || rowCells.isEmptyText(1) || row == CsvRowOrdinal, CsvStatus::BadHeader);
        cells[row] = unquoted(value);
    }
    return cells;
}

// A cell without a number counts as 0, so a caller that cannot use 0 must refuse or replace it.
double numberIn(std::string_view cell)
{
    const double value = parseNumber(cell, CsvStatus::BadHeader).value_or(0);
    require(std::isfinite(value), CsvStatus::BadHeader);
    return value;
}

/// The steps per division have only seven digits, and over a million samples that error adds up to whole samples. The
/// true step ends at the digit of `exponent`.
double stepFrom(double perDivision, std::string_view stepsPerDivision, int exponent)
{
    const double steps = numberIn(stepsPerDivision);
    require(steps > 0, CsvStatus::BadHeader);
    const double step = perDivision / steps;
    require(std::isnormal(step), CsvStatus::BadHeader);
    const double digit = std::pow(10.0, exponent);
    // 1.000 per division over 33.33333 steps gives 0.030000003; at the digit 0.001 that rounds to
    // 0.03, which is near enough to be taken. But 0.5 over 500 at the digit 0.1 rounds to 0, and
    // the quotient stays. It also stays where the power of ten is 0 or infinite: `exact` is then
    // not a number, and the comparison is false.
    const double exact = std::round(step / digit) * digit;
    return std::abs(exact - step) <= 1E-6 * std::abs(step) ? exact : step;
}

std::string withMicroSigns(std::string title, const std::string& unit)
{
    // Without a unit the search would be for "u" alone and change ordinary words.
    if (!unit.empty()) {
        for (auto at = title.find('u' + unit); at != title.npos; at = title.find('u' + unit, at + 1))
            title[at] = MicroSign;
    }
    return title;
}

void takeXAxis(const HeaderCells& cells, TraceRecord& trace, WaveDataRecord& curve)
{
    trace.XPerDiv = curve.XPerDiv = numberIn(cells[CsvRowXPerDiv]);
    require(curve.XPerDiv > 0, CsvStatus::BadHeader);
    // Taken from the text, as the value has lost its trailing zeros: "1.000" gives -3.
    curve.XExponent = lastDigitExponent(cells[CsvRowXPerDiv]);
    trace.XStart = curve.XStart = numberIn(cells[CsvRowXStart]);
    curve.SampleInterval = stepFrom(curve.XPerDiv, cells[CsvRowSamplesPerDiv], curve.XExponent);
    curve.SampleCount = sampleCountFrom(cells[CsvRowSampleCount]);
    curve.XUnit = cells[CsvRowXUnit];
    trace.XTitle = withMicroSigns(cells[CsvRowXTitle], curve.XUnit);
}

void takeYAxis(const HeaderCells& cells, TraceRecord& trace, WaveDataRecord& curve)
{
    const double perDivision = numberIn(cells[CsvRowYPerDiv]);
    // A zero would make the step 0, which `stepFrom` refuses.
    trace.YPerDiv = curve.YPerDiv = perDivision == 0 ? 1 : perDivision;
    curve.YExponent = lastDigitExponent(cells[CsvRowYPerDiv]);
    trace.YCentre = curve.YCentre = curve.YOffset = numberIn(cells[CsvRowYCentre]);
    curve.LevelUnit = stepFrom(curve.YPerDiv, cells[CsvRowLevelsPerDiv], curve.YExponent);
    // From the first to the last of 256 levels there are 255 steps.
    curve.LevelSpan = platform::truncateToInt(numberIn(cells[CsvRowLevelCount]) - 1);
    curve.YUnit = cells[CsvRowYUnit];
    trace.YTitle = withMicroSigns(cells[CsvRowYTitle], curve.YUnit);
}

void readDescription(const Group& group, WindowRecord& window)
{
    window.Descr = {};
    window.DescrCount = 0;
    while (window.DescrCount < MaxDescrLines) {
        const Cells cells = group.cellsOf(group.Lines.next().value_or(""));
        // The row that ends the description is used up, not put back.
        if (cells[0].empty())
            break;
        require(cells.count() > 1, CsvStatus::BadHeader);
        window.Descr[window.DescrCount++] = unquoted(cells[1]);
    }
    window.DescrVisible = std::ranges::any_of(window.Descr, [](const std::string& line) { return !line.empty(); });
}

/// Other groups may have more description rows. False at the end of the file.
bool skipToSamples(LineReader& lines, std::string_view descriptionLabel)
{
    while (const auto line = lines.next()) {
        if (!line->empty() && line->find(descriptionLabel) == line->npos) {
            // This line already belongs to the samples, so whoever reads them must get it again.
            lines.putBack();
            return true;
        }
    }
    return false;
}

}  // namespace

// `labels` must hold the description label already, as only kind, date and time are set here. A
// failure midway can leave the records partly written.
void readHeaderRows(const Group& group, CsvLabels& labels, WindowRecord& window, TraceRecord& trace,
                    WaveDataRecord& curve)
{
    const HeaderCells cells = readHeaderCells(group);
    curve.Name = cells[CsvRowTitle];
    for (const CsvRow row : {CsvRowKind, CsvRowDate, CsvRowTime})
        labels[row] = cells[row];
    takeXAxis(cells, trace, curve);
    takeYAxis(cells, trace, curve);
    readDescription(group, window);

    // Relies on the count that `takeXAxis` has set. A second group with a count of 0 and no line
    // left still fails.
    const bool needsNoRows = group.Number == 1 && curve.SampleCount == 0;
    require(skipToSamples(group.Lines, labels[CsvRowDescription]) || needsNoRows, CsvStatus::NoData);
}

}  // namespace csv
