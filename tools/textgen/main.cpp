// Turns text tables into source code.
//
//     textgen names OUTPUT TABLE...          the header with the named constants
//     textgen enu|ger|fra OUTPUT TABLE...    the rows of that edition's language library
//     textgen free SIZE FIRST LAST TABLE...  the blocks of SIZE ids between FIRST and LAST that no row takes, one run
//                                            a line: `free 10 13000 13999` finds room for a message

#include "tools/textgen/text_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr std::string_view Banner = "// Made from resources/texts. Do not edit.\n";

std::string NamesHeader(const std::vector<TextRow>& rows)
{
    std::ostringstream out;
    out << Banner << "#pragma once\n\n#include \"kw47/text_id.h\"\n\nnamespace Text {\n";
    for (const TextRow& row : rows)
        out << "inline constexpr TextId " << row.Name << "{" << row.Id << "};\n";
    out << "}  // namespace Text\n";
    return out.str();
}

std::string StringLiteral(std::string_view text)
{
    std::ostringstream out;
    out << '"' << std::oct << std::setfill('0');
    for (const unsigned char code : text) {
        if (code < ' ' || code > '~' || code == '"' || code == '\\' || code == '?')
            out << '\\' << std::setw(3) << int{code};
        else
            out << code;
    }
    out << '"';
    return out.str();
}

std::string LibraryRows(const std::vector<TextRow>& rows, std::string_view edition)
{
    const std::size_t language = std::ranges::find(Editions, edition) - Editions.begin();
    std::ostringstream out;
    out << Banner;
    for (const TextRow& row : rows) {
        if (const auto& texts = TextsOf(row, rows); !texts.empty())
            out << "{" << row.Id << ", " << StringLiteral(texts.at(language)) << "},\n";
    }
    return out.str();
}

/// An unchanged file keeps its date, so that rewording a text recompiles nothing but the language library.
void WriteIfChanged(const std::filesystem::path& path, const std::string& contents)
{
    std::ostringstream present;
    present << std::ifstream(path).rdbuf();
    if (present.str() == contents)
        return;
    std::filesystem::create_directories(path.parent_path());
    if (!(std::ofstream(path) << contents << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

/// SIZE FIRST LAST, or nothing when one of them is no number, or they make no range of ids.
std::optional<std::array<int, 3>> FreeArguments(char** arguments)
{
    std::array<int, 3> numbers{};
    for (int& number : numbers) {
        const std::string_view text = *arguments++;
        if (std::from_chars(text.data(), text.data() + text.size(), number).ptr != text.data() + text.size())
            return std::nullopt;
    }
    const auto [size, first, last] = numbers;
    if (size < 1 || size > 65535 || first < 1 || first > last || last > 65535)
        return std::nullopt;
    return numbers;
}

int PrintFreeIds(int argc, char** argv)
{
    const auto numbers = argc >= 6 ? FreeArguments(argv + 2) : std::nullopt;
    if (!numbers) {
        std::cerr << "usage: textgen free SIZE FIRST LAST TABLE...\n";
        return 2;
    }
    const auto [size, first, last] = *numbers;
    const auto rows = ReadTextTables(std::vector<std::filesystem::path>(argv + 5, argv + argc));
    for (const auto& [from, to] : FreeIds(rows, size, first, last)) {
        std::cout << from;
        if (to != from)
            std::cout << '-' << to;
        std::cout << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: textgen names|enu|ger|fra OUTPUT TABLE... or textgen free SIZE FIRST LAST TABLE...\n";
        return 2;
    }
    try {
        const std::string_view what = argv[1];
        if (what == "free")
            return PrintFreeIds(argc, argv);
        const auto rows = ReadTextTables(std::vector<std::filesystem::path>(argv + 3, argv + argc));
        WriteIfChanged(argv[2], what == "names" ? NamesHeader(rows) : LibraryRows(rows, what));
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
