// Turns the text of a plot into a metafile that the plot just fills.
#pragma once

#include "kw47/img.h"

#include <optional>
#include <string_view>

namespace img {

/// Sets the record's plot size and pen count, and rotates its pen colours, as `ImgHPGLtoMeta` describes. Nothing when
/// the plot selects no pen.
std::optional<ByteArray> renderPlot(std::string_view plot, ScreenWindowRecord& record, const PlotSettings& settings,
                                    int rotation);

}  // namespace img
