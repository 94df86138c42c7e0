// What the linker has made of the program and its libraries.

#include "tests/basics.h"

#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

// Collects what the pattern's first group captured in each match, in the order of the text and
// with duplicates kept. The pattern needs a group: without one, each match would add an empty
// string.
std::vector<std::string> Matches(const std::string& text, const char* pattern)
{
    std::vector<std::string> found;
    for (const auto& match : QRegularExpression(pattern).globalMatch(QString::fromStdString(text)))
        found.push_back(match.captured(1).toStdString());
    return found;
}

// Takes the names from the file's own dynamic section, so libraries needed only indirectly don't
// appear: `[kw47gen.so]` yields "gen".
std::vector<std::string> OurLibrariesNeededBy(const std::filesystem::path& file)
{
    return Matches(RunTool("readelf", {"--dynamic", file.c_str()}), R"(NEEDED.*\[kw47(\w+)\.so)");
}

TEST(ProgramFolder, TheProgramLinksNoneOfItsLibraries)
{
    for (const char* edition : {"enu", "ger", "fra"})
        EXPECT_THAT(OurLibrariesNeededBy(BuildFolder() / edition / "kw47win"), IsEmpty()) << edition;
}

TEST(ProgramFolder, EachLibraryExportsItsInterfaceAndNothingElse)
{
    std::string headers;
    const auto sources = std::filesystem::canonical(FixturePath(".")).parent_path().parent_path();
    for (const auto& header : std::filesystem::directory_iterator(sources / "include/kw47")) {
        if (header.path().filename() != "export.h")
            headers += FileContents(header);
    }

    // The second member is an upper bound: a library that needs fewer of these passes too.
    const std::pair<std::string, std::vector<std::string>> libraries[] = {
        {"gen", {}},      {"lng", {"gen"}},        {"wav", {"gen"}},        {"fft", {"gen"}},        {"img", {"gen"}},
        {"kwf", {"gen"}}, {"cur", {"gen", "wav"}}, {"csv", {"gen", "wav"}}, {"kws", {"gen", "img"}},
    };
    for (const auto& [name, mayNeed] : libraries) {
        const auto file = BuildFolder() / "enu" / ("kw47" + name + ".so");
        // For "wav", the joined pattern takes `Name` out of `KW47_EXPORT(wav, Name)`.
        auto declared = Matches(headers, (R"(KW47_EXPORT\(\s*)" + name + R"(,\s*(\w+))").c_str());
        // Expected of every library. The comparison counts duplicates, so a header that also
        // declared it through the macro would fail the check.
        declared.emplace_back("VbLoad");
        // Takes the last word of each line, which is the symbol after its address and type.
        const auto exported = Matches(RunTool("nm", {"--dynamic", "--defined-only", file.c_str()}), R"( (\S+)\n)");
        EXPECT_THAT(exported, UnorderedElementsAreArray(declared)) << name;
        EXPECT_THAT(OurLibrariesNeededBy(file), IsSubsetOf(mayNeed)) << name;
    }
}

}  // namespace
