// The two ways to the scales and the sample count of a group. Both start at the first row of the table, and leave
// `lines` before its first sample row.
#pragma once

#include "kw47/csv.h"
#include "libs/csv/cells.h"
#include "libs/csv/file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace csv {

/// One group of a table that is being read.
struct Group {
    LineReader& Lines;
    int Number;
    char Separator;

    Cells cellsOf(std::string_view line) const { return {line, Number, Separator}; }
};

/// Also reads names, units and the description.
void readHeaderRows(const Group& group, CsvLabels& labels, WindowRecord& window, TraceRecord& trace,
                    WaveDataRecord& curve);

/// The numbers of the sample rows as they were read once, so that they need not be read again: the cells of a row in
/// their order, row by row, and a NaN for a cell without a number, which no cell reads as. Kept in pieces, so that
/// none is copied as they grow.
class KeptNumbers {
public:
    /// Keeps nothing once `most` would be passed.
    explicit KeptNumbers(std::size_t most) : m_most(most) {}

    bool kept() const { return m_kept; }

    [[gnu::always_inline]] void add(std::optional<double> number)
    {
        // The quick way for all but the first number of a piece.
        const double kept = number.value_or(std::numeric_limits<double>::quiet_NaN());
        if (m_count % PieceSize != 0 && m_count < m_most && !(number && std::isnan(*number)))
            m_pieces.back()[m_count++ % PieceSize] = kept;
        else
            addFirstOrDrop(number);
    }

    std::optional<double> operator[](std::size_t index) const
    {
        const double number = m_pieces[index / PieceSize][index % PieceSize];
        return std::isnan(number) ? std::nullopt : std::optional(number);
    }

private:
    static constexpr std::size_t PieceSize = std::size_t{1} << 20;

    void addFirstOrDrop(std::optional<double> number)
    {
        if (!m_kept)
            return;
        if (m_count == m_most || (number && std::isnan(*number))) {
            m_kept = false;
            m_pieces.clear();
            m_most = m_count = 0;  // so that the quick way is never taken again
            return;
        }
        m_pieces.push_back(std::make_unique_for_overwrite<double[]>(PieceSize));
        m_pieces.back()[m_count++ % PieceSize] = number.value_or(std::numeric_limits<double>::quiet_NaN());
    }

    std::vector<std::unique_ptr<double[]>> m_pieces;
    std::size_t m_most;
    std::size_t m_count = 0;
    bool m_kept = true;
};

/// Goes through all the numbers of a table without header rows, counting the rows as `progress` meanwhile, and leaves
/// it as it was. Gives the numbers of the rows that a curve takes, where there are not too many to keep.
KeptNumbers deriveScales(const Group& group, TraceRecord& trace, WaveDataRecord& curve, std::int32_t& progress);

/// The samples turned out to lie `step` intervals apart.
void widenInterval(WaveDataRecord& curve, double step);

}  // namespace csv
