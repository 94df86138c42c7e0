// Document windows with some content, made without an instrument. Each is drawn, active and unmodified.
#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

/// One trace, with `positions` curves to step through.
int SampleWaveform(int positions = 1);
int SampleSpectrum();
int SampleScreen(int positions = 1);
int SampleSetup();
/// Writes the picture to `file`, and opens that.
int SamplePicture(const QImage& picture, const std::filesystem::path& file);

/// Gives a window these description lines, and shows them.
void Describe(int window, const std::vector<std::string>& lines);
