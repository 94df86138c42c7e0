// Typed values in the settings file, and the user's regional settings. A module that keeps settings has a reader
// `void (const IniFile&)` and a writer `void (IniFile&)` for its section, which settings_file.cpp calls.
#pragma once

#include "platform/graphics.h"
#include "platform/ini_file.h"
#include "platform/regional.h"

#include <string>
#include <string_view>

using platform::IniFile;

// A missing key, or a number beyond the range of its type, gives `fallback`. A value that is no number reads as 0.

/// Only 1 is true.
bool IniGetBool(const IniFile& file, std::string_view section, std::string_view key, bool fallback);
/// Has the range of 16 bits. Halves round to even.
int IniGetInt(const IniFile& file, std::string_view section, std::string_view key, int fallback);
int IniGetLong(const IniFile& file, std::string_view section, std::string_view key, int fallback);
float IniGetSng(const IniFile& file, std::string_view section, std::string_view key, float fallback);
double IniGetDbl(const IniFile& file, std::string_view section, std::string_view key, double fallback);
/// Negative numbers pass: they are theme colours, and `NoColor`.
Color IniGetColor(const IniFile& file, std::string_view section, std::string_view key, Color fallback);
/// Milliseconds, 1 to 65535. Anything else gives the longest.
int IniGetTimeout(const IniFile& file, std::string_view section, std::string_view key, int fallback);
/// At most 254 characters.
std::string IniGetStr(const IniFile& file, std::string_view section, std::string_view key, std::string_view fallback);
/// A path is stored with its own bytes, and whole.
std::filesystem::path IniGetPath(const IniFile& file, std::string_view section, std::string_view key,
                                 const std::filesystem::path& fallback);

/// Stored under the keys prefix + "Left" and so on. What is missing reads as -1.
struct StoredRect {
    float Left = -1;
    float Top = -1;
    float Width = -1;
    float Height = -1;

    bool operator==(const StoredRect&) const = default;
};

StoredRect IniGetRect(const IniFile& file, std::string_view section, std::string_view prefix);

void IniPutBool(IniFile& file, std::string_view section, std::string_view key, bool value);
void IniPutInt(IniFile& file, std::string_view section, std::string_view key, int value);
void IniPutLong(IniFile& file, std::string_view section, std::string_view key, int value);
void IniPutSng(IniFile& file, std::string_view section, std::string_view key, float value);
void IniPutDbl(IniFile& file, std::string_view section, std::string_view key, double value);
void IniPutColor(IniFile& file, std::string_view section, std::string_view key, Color value);
/// Without its surrounding blanks.
void IniPutStr(IniFile& file, std::string_view section, std::string_view key, std::string_view value);
void IniPutPath(IniFile& file, std::string_view section, std::string_view key, const std::filesystem::path& value);
void IniPutRect(IniFile& file, std::string_view section, std::string_view prefix, const StoredRect& rect);

// Regional settings.

char IniDecimalSep();
char IniThousandSep();
char IniListSep();
char IniTimeSep();
platform::DateOrder IniDateOrder();
bool LocIsMetric();

/// The name of the system's default printer; empty when there is none.
std::string IniDefaultPrinter();
