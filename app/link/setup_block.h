// The format of an instrument's setup: "#0" and a chain of numbered fields. A block may come from a file, so nothing
// here trusts it: a field that runs past the end counts as absent.
#pragma once

#include "app/link/models.h"
#include "platform/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using SetupBlock = ByteArray;

/// A field is its marker, its id, a length of 16 bits, the data and a check byte.
inline constexpr int SetupFieldHeadSize = 4;
inline constexpr std::uint8_t SetupMoreMarker = 0x20;
inline constexpr std::uint8_t SetupLastMarker = 0xA0;

/// Parts that each end with a NUL: the user's lines, the date and the time. The 7xx models put a time stamp in front.
inline constexpr int SetupTitleField = 130;

struct SetupFieldPlace {
    std::size_t Offset = 0;  ///< of the marker
    std::size_t Length = 0;  ///< of the data
};

std::optional<SetupFieldPlace> InsSetupFindField(ByteView block, int id);

/// The block is one unbroken chain of fields that ends with its last byte, so an instrument takes it as one command.
bool InsSetupWellFormed(ByteView block);

// These are empty for an absent field, and point into the block.

ByteView InsSetupField(ByteView block, int id);
/// What follows the time stamp.
ByteView InsSetupFieldTail(ByteView block, int id);
/// The first eight bytes of the title field.
ByteView InsSetupNameHead(ByteView block);

/// Without the characters that a setup's name cannot have. Nothing when there is no title field, or an empty one.
std::optional<std::string> InsSetupTitle(ByteView block, InstrumentType model);

// Day numbers. A setup that tells no date gets the present time.

double InsSetupDate1995(ByteView block, int id);
double InsSetupDate(ByteView block, InstrumentType model);

// These return the block unchanged when it lacks the field.

SetupBlock InsSetupSetText(ByteView block, int id, std::string_view text);
SetupBlock InsSetupSetStampedText(ByteView block, int id, std::string_view text, ByteView stamp);
/// Stores `InsSetupNameMerge` as the title. For the models whose title has no time stamp.
SetupBlock InsSetupSetName(ByteView block, InstrumentType model, std::string_view name);

/// The lines of `name`, followed by the parts of the stored title that come after as many lines.
std::string InsSetupNameMerge(ByteView block, InstrumentType model, std::string_view name);
