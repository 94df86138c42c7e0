// The rules of a text table, apart from any particular table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lng {

struct Row {
    int id;
    std::string_view text;
};

/// Sorted by id.
using Table = std::span<const Row>;

/// What one id holds; empty for a missing one.
std::string_view piece(Table table, int id);

/// The piece with those that continue it.
std::string joinedText(Table table, int id);

std::string withArguments(std::string_view pattern, std::span<const std::string_view> arguments);

/// Reads integers between commas into `values`, and returns how many it has stored.
int parseIntegers(std::string_view text, std::span<int* const> values);

}  // namespace lng
