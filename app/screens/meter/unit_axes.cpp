/*
 * Numbers pairs of name and unit by their place in a fixed table, where an empty entry is free.
 * MtUnitAxes looks up a whole list through UnitAxisFind, and has UnitAxisRebuild clear out unused
 * entries when the table is full.
 */
#include "app/screens/meter/unit_axes.h"

#include "app/waveforms/tables.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace {

/// Name and unit.
using UnitAxis = std::optional<std::pair<std::string, std::string>>;

std::array<UnitAxis, 200> UnitAxes;

void UnitAxisRebuild()
{
    const auto previous = std::exchange(UnitAxes, {});
    for (const int window : WinAll(WindowKind::Waveform)) {
        for (const ShownTrace& shown : WvShownTraces(window)) {
            // Source code 259 is axis 3 and entry 2. Axis 0 gives -1, which becomes a huge index
            // and fails the test below. Entries that are kept stay in place, so curves keep their
            // numbers.
            const auto index = static_cast<std::size_t>(shown.Curve.SourceCode - RecorderCurveType - 1);
            if (index < UnitAxes.size())
                UnitAxes[index] = previous[index];
        }
    }
}

}  // namespace

int UnitAxisFind(const MeterReading& reading)
{
    const UnitAxis wanted = std::pair(reading.Name, reading.Unit);
    auto axis = std::ranges::find(UnitAxes, wanted);
    if (axis == UnitAxes.end())
        axis = std::ranges::find(UnitAxes, UnitAxis());
    if (axis == UnitAxes.end())
        return 0;
    *axis = wanted;
    return static_cast<int>(axis - UnitAxes.begin()) + 1;
}

std::vector<int> MtUnitAxes(ReadingList list)
{
    // Pairs entered in this pass may be dropped again by the rebuild, so the axes are collected in
    // a second pass.
    if (std::ranges::any_of(list, [](const MeterReading* reading) { return UnitAxisFind(*reading) == 0; }))
        UnitAxisRebuild();
    std::vector<int> axes;
    for (const MeterReading* reading : list)
        axes.push_back(UnitAxisFind(*reading));
    return axes;
}

void MtClearAll()
{
    MtClearTable();
    UnitAxes = {};
}
