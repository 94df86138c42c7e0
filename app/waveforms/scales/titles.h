// The titles of the axes. The x title is common to a window's traces. In a user's title, "%s" stands for the default.
#pragma once

#include <string>
#include <string_view>

// The rules for one title and its flag, which spectra follow too.

/// A title that is not the user's, or that the user has set to the default, takes and follows `defaultTitle`.
void WvRenewTitle(std::string& title, bool& custom, std::string defaultTitle);
/// Returns whether that is a change. An empty text gives the title up; it stays until it is renewed.
bool WvAssignTitle(std::string& title, bool& custom, std::string_view text);
std::string WvFmtTitle(std::string_view title, std::string_view defaultTitle);

/// As shown.
std::string WavScaleXTitle(int trace);
std::string WavScaleYTitle(int trace);

/// The x per division, and the unit of the y labels.
std::string WavScaleXTitleDefault(int trace);
std::string WavScaleYTitleDefault(int trace);

/// Brings the titles that follow the default up to date.
void WvRenewDefaultTitles(int window);

/// An empty text restores the default.
void WavScaleSetXTitle(std::string_view text, int trace, bool redraw);
void WavScaleSetYTitle(std::string_view text, int trace, bool redraw);

/// The y titles read from bottom to top. A change also becomes the default.
bool WavScaleVertYLabel(int window);
void WavScaleSetVertYLabel(bool on, int window, bool redraw);
