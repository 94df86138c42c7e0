// Reads the tables of resources/texts, whose README describes their form.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::array<std::string_view, 3> Editions = {"enu", "ger", "fra"};

struct TextRow {
    int Id = 0;
    std::string Name;
    std::vector<std::string> Texts;  ///< Windows-1252, one per edition; none for an id that only has a name
    std::string SameAs;              ///< the name of the row whose texts this one repeats
    std::string Place;               ///< table and line, for complaints
};

/// The rows of all tables, by id. Throws `std::runtime_error` with file and line for a row that is malformed, that
/// repeats an id or a name, whose languages take different arguments, that has a text ending in "_", or that takes an
/// id of a message's block (`kw47/text_id.h`), or of a block of the messages' range without a message at its 0; the
/// complaint names the message's row, where there is one.
std::vector<TextRow> ReadTextTables(std::span<const std::filesystem::path> tables);

/// The texts of `row`, or of the row that it repeats. Throws when there is no such row.
const std::vector<std::string>& TextsOf(const TextRow& row, std::span<const TextRow> rows);

/// The ids from `first` to `last` that no row takes, in whole blocks of `size` ids that begin at a multiple of `size`,
/// as runs from first to last id. A message, for instance, needs a block of ten: its buttons' help ids and its help
/// topic lie above its own id.
std::vector<std::pair<int, int>> FreeIds(std::span<const TextRow> rows, int size, int first, int last);
