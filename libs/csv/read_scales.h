// The two ways to the scales and the sample count of a group. Both start at the first row of the table, and leave
// `lines` before its first sample row.
#pragma once

#include "kw47/csv.h"
#include "libs/csv/cells.h"
#include "libs/csv/file.h"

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

/// Goes through all the numbers of a table without header rows, counting the rows as `progress` meanwhile, and leaves
/// it as it was.
void deriveScales(const Group& group, TraceRecord& trace, WaveDataRecord& curve, std::int32_t& progress);

/// The samples turned out to lie `step` intervals apart.
void widenInterval(WaveDataRecord& curve, double step);

}  // namespace csv
