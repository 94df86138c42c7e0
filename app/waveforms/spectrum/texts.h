// A spectrum's numbers and axis titles as text.
#pragma once

#include "app/frame/number_text.h"
#include "app/waveforms/spectrum/spectrum.h"

#include <string>

// The titles in effect, in which "%s" has become the default title.
std::string SpScaleXTitle(const Spectrum& spectrum);
std::string SpScaleYTitle(const Spectrum& spectrum);

std::string SpScaleXTitleDefault(const Spectrum& spectrum);
/// Also the unit of the y axis.
std::string SpScaleYTitleDefault(const Spectrum& spectrum);
