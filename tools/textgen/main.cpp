// Turns text tables into source code.
//
//     textgen names OUTPUT TABLE...          the header with the named constants
//     textgen enu|ger|fra OUTPUT TABLE...    the rows of that edition's language library

#include "tools/textgen/text_table.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: textgen names|enu|ger|fra OUTPUT TABLE...\n";
        return 2;
    }
    try {
        const std::string_view what = argv[1];
        const auto rows = ReadTextTables(std::vector<std::filesystem::path>(argv + 3, argv + argc));
        WriteIfChanged(argv[2], what == "names" ? NamesHeader(rows) : LibraryRows(rows, what));
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
