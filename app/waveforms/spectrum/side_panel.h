// The two tables to the right of the bars: the results, and under them the readout of the cursors.
#pragma once

#include "app/services/number_text.h"
#include "app/waveforms/spectrum/spectrum.h"
#include "kw47/text_id.h"
#include "platform/device_context.h"

#include <string>
#include <vector>

/// A row has either a text, or a value with its unit.
struct SpTableRow {
    TextId Label{};
    ValueText Value;
    std::string Text;
    bool StartsGroup = false;  ///< a small gap lies above it
};

std::vector<SpTableRow> SpHeaderTexts(const Spectrum& spectrum);

/// Positions and values of the cursors, and their differences. Empty where a cursor stands on no bar.
std::vector<SpTableRow> SpCursorReadout(const Spectrum& spectrum);

/// Works out the sizes and columns of the tables that are shown. Their font shrinks until they fit the picture's
/// height.
void SpFitTables(platform::DeviceContext& box, Spectrum& spectrum);

/// Moves the fitted tables beside the plot. Called once after fitting.
void SpPlaceTables(platform::DeviceContext& box, SpLayoutRecord& layout);

// Each draws its whole table, if the window shows it.
void SpDrawHeader(platform::DeviceContext& box, const Spectrum& spectrum);
void SpDrawCursorTable(platform::DeviceContext& box, const Spectrum& spectrum);
