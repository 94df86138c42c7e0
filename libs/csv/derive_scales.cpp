#include "libs/csv/numbers.h"
#include "libs/csv/plain_rows.h"
#include "libs/csv/read_scales.h"
#include "libs/failure.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace csv {
namespace {

using formats::require;

constexpr double MostIntervals = std::numeric_limits<std::int32_t>::max();
constexpr double MostLevels = 0x3FFFFFFF;
constexpr int LeastLevelSpan = 255;

/// So many steps from zero a double can still tell apart with room to spare.
constexpr double MostStepsFromZero = 1E14;

/// The range and the finest digit of the ordinary numbers of one or more columns.
class ColumnSurvey {
public:
    std::optional<double> add(std::string_view cell)
    {
        const auto value = parseNumber(cell);
        if (value)
            add({*value, isOrdinary(*value) ? lastDigitExponent(cell) : 0});
        return value;
    }

    void add(PlainNumber number)
    {
        if (!isOrdinary(number.Value))
            return;
        m_low = m_any ? std::min(m_low, number.Value) : number.Value;
        m_high = m_any ? std::max(m_high, number.Value) : number.Value;
        m_exponent = m_any ? std::min(m_exponent, number.Exponent) : number.Exponent;
        m_any = true;
    }

    double low() const { return m_low; }
    double span() const { return m_high - m_low; }

    /// That of the finest digit, or of the next with which at most `mostSteps` steps cover the range.
    int stepExponent(double mostSteps) const
    {
        require(std::isfinite(span()) && std::isnormal(std::pow(10.0, m_exponent)), CsvStatus::BadNumbers);
        const double farthest = std::max(std::abs(m_low), std::abs(m_high));
        const auto fits = [&](double step) {
            return std::round(span() / step) <= mostSteps && farthest / step <= MostStepsFromZero;
        };
        int exponent = m_exponent;
        while (!fits(std::pow(10.0, exponent)))
            ++exponent;
        return exponent;
    }

private:
    static bool isOrdinary(double value) { return !isOverRange(value) && !isUnderRange(value); }

    bool m_any = false;
    double m_low = 0;
    double m_high = 0;
    int m_exponent = 0;
};

/// So many numbers are kept for the reading of the samples, 128 MB: the x and y of 8 million rows.
constexpr std::size_t MostKeptNumbers = std::size_t{1} << 24;

struct TableSurvey {
    ColumnSurvey X;
    ColumnSurvey Y;
    int Rows = 0;  ///< one more than a curve can hold, if there are more
    int YColumns = 0;
    KeptNumbers Numbers{MostKeptNumbers};
};

/// Takes the row at the start of the group's lines into the survey where it holds plain numbers alone, as most rows do;
/// false for any other, which is then read cell by cell.
bool surveyPlainRow(const Group& group, TableSurvey& survey)
{
    constexpr int MostCells = 5;  // what `Cells` counts at most
    std::array<PlainNumber, MostCells> numbers;
    const std::span wanted = std::span(numbers).first(std::min(1 + survey.YColumns, MostCells));
    const std::size_t length = group.Number == 1 ? plainSurveyRowOf(group.Lines.ahead(), group.Separator, wanted) : 0;
    if (length == 0)
        return false;
    group.Lines.pass(length);
    survey.X.add(wanted.front());
    for (const PlainNumber& y : wanted.subspan(1))
        survey.Y.add(y);
    if (survey.Rows < MaxCurveSamples) {
        for (const PlainNumber& number : wanted)
            survey.Numbers.add(number.Value);
    }
    return true;
}

/// The rows also count as progress, which the reading of the samples then counts again from where it was.
TableSurvey surveyRows(const Group& group, std::int32_t& progress)
{
    TableSurvey survey;
    while (survey.Rows <= MaxCurveSamples) {
        if (survey.Rows > 0 && surveyPlainRow(group, survey)) {
            ++progress;
            countRow(survey.Rows);
            continue;
        }
        // An empty line, or one of empty cells, ends the table. A row without its y has no value there, as tools write
        // a value that is missing; one without its x cannot be placed.
        const Cells cells = group.cellsOf(group.Lines.next().value_or(""));
        if (cells[0].empty() && cells[1].empty())
            break;
        require(!cells[0].empty(), CsvStatus::BadNumbers);
        if (survey.Rows == 0)
            survey.YColumns = cells.count() - 1;
        const bool keep = survey.Rows < MaxCurveSamples;
        const std::optional<double> x = survey.X.add(cells[0]);
        if (keep)
            survey.Numbers.add(x);
        for (int column = 1; column <= survey.YColumns; ++column) {
            const std::optional<double> y = survey.Y.add(cells[column]);
            if (keep)
                survey.Numbers.add(y);
        }
        ++progress;
        countRow(survey.Rows);
    }
    require(survey.Rows > 0, CsvStatus::BadRow);
    return survey;
}

void takeXAxis(const TableSurvey& survey, TraceRecord& trace, WaveDataRecord& curve)
{
    curve.SampleCount = survey.Rows;
    curve.XExponent = survey.X.stepExponent(MostIntervals);
    curve.SampleInterval = std::pow(10.0, curve.XExponent);
    trace.XPerDiv = curve.XPerDiv = 0;
    trace.XStart = curve.XStart = survey.X.low();

    // An envelope has no sample indexes, from which its interval would follow later.
    if (survey.YColumns > 1 && survey.Rows > 1)
        widenInterval(curve, std::round(survey.X.span() / curve.SampleInterval / (survey.Rows - 1)));
}

void takeYAxis(const ColumnSurvey& y, TraceRecord& trace, WaveDataRecord& curve)
{
    curve.YExponent = y.stepExponent(MostLevels);
    curve.LevelUnit = std::pow(10.0, curve.YExponent);
    const auto levels = platform::roundToInt<std::uint32_t>(y.span() / curve.LevelUnit);
    curve.LevelSpan = std::max(static_cast<int>(std::bit_ceil(levels)) - 1, LeastLevelSpan);
    trace.YCentre = curve.YCentre = curve.YOffset = GenMultiple(y.low() + y.span() / 2, curve.LevelUnit);
    trace.YPerDiv = curve.YPerDiv = 0;
}

}  // namespace

KeptNumbers deriveScales(const Group& group, TraceRecord& trace, WaveDataRecord& curve, std::int32_t& progress)
{
    const std::int64_t firstRow = group.Lines.position();
    group.Lines.failWith(CsvStatus::BadRow);
    const std::int32_t progressBefore = progress;
    TableSurvey survey = surveyRows(group, progress);
    progress = progressBefore;
    takeXAxis(survey, trace, curve);
    takeYAxis(survey.Y, trace, curve);
    group.Lines.seek(firstRow);
    return std::move(survey.Numbers);
}

void widenInterval(WaveDataRecord& curve, double step)
{
    if (step > 1)
        curve.SampleInterval *= step;
    if (step > 9)
        curve.XExponent = ExponentUnset;
}

}  // namespace csv
