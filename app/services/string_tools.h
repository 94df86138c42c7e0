// Small routines on Windows-1252 texts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char MicroSign = '\xB5';

constexpr bool IsDigitChar(char character)
{
    return character >= '0' && character <= '9';
}

/// Without blanks at both ends, or at one. The results point into `text`.
std::string_view StrTrim(std::string_view text);
std::string_view StrTrimLeft(std::string_view text);
std::string_view StrTrimRight(std::string_view text);

/// Only the letters a to z change.
std::string StrUpper(std::string_view text);

/// Every occurrence, from left to right.
std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement);
std::string StrQuote(std::string_view text);

/// Between the brackets that labels put around a unit.
std::string StrBracketText(std::string_view text);
/// Replaces the bracketed `unit` by a bracketed "%s", so that another unit can be put in later.
std::string StrUnitToArg(std::string_view label, std::string_view unit);

/// An empty text has no items.
int StrCountItems(std::string_view text, char separator);
/// One part more than there are separators. The parts point into `text`.
std::vector<std::string_view> StrSplit(std::string_view text, char separator);
/// At line feeds; carriage returns stay in the parts.
std::vector<std::string> StrSplitLines(std::string_view text);

/// The micro sign becomes "u", and every other character outside printable ASCII a blank.
std::string StrAsciiOnly(std::string_view text);

std::filesystem::path StrDirWithSlash(const std::filesystem::path& folder);
/// The root keeps its slash.
std::filesystem::path StrDirNoSlash(const std::filesystem::path& folder);
