// The short text that some models keep with a setup: a grid of lines of a fixed length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class InstrumentType : std::int16_t;

// Both are 0 for a model without such a text.
int SuTextLines(InstrumentType model);
int SuTextLineLen(InstrumentType model);

/// The n-th part, from 1; the last one when there is no such part. A CR as separator takes the next character with it.
std::string SuTextPart(int n, std::string_view text, char separator);

/// The lines of a stored text as they are shown: as many as the model has, in plain ASCII.
std::vector<std::string> SuShownLines(std::string_view userText, InstrumentType model);

/// Keeps NUL, the characters from blank to "Z", and the small letters.
std::string SuNameFilter(std::string_view text);
