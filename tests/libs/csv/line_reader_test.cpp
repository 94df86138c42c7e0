#include "libs/csv/file.h"
#include "tests/basics.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LineReader, SplitsAnyLineEndsLookingThroughEachByteAFewTimes)
{
    // Stretches of one line end each, then all of them mixed, over several fillings of the buffer. Where lines end in a
    // carriage return alone, the next line feed lies far ahead or nowhere.
    std::mt19937 random(36);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    std::vector<std::string> lines;
    constexpr int Stretch = 60000;
    for (int line = 0; line < 4 * Stretch; ++line) {
        lines.push_back(std::to_string(random() % 100000) + ";" + std::to_string(line));
        text += lines.back() + (line < 3 * Stretch ? ends[line / Stretch] : ends[random() % std::size(ends)]);
    }
    lines.emplace_back("no end");
    text += lines.back();

    const ScratchFolder folder;
    WriteFile(folder / "lines.csv", text);
    CsvFile* file = nullptr;
    ASSERT_EQ(CsvFileOpen(file, folder / "lines.csv"), CsvStatus::Success);
    csv::LineReader reader(*file, CsvStatus::ReadError);
    std::optional<std::pair<std::size_t, std::int64_t>> mark;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        ASSERT_EQ(reader.next(), lines[line]) << line;
        // Now and then a line comes again, and twice the reading goes back a few lines.
        if (line % 1000 == 999) {
            reader.putBack();
            ASSERT_EQ(reader.next(), lines[line]) << line;
        }
        if (line == 2 * Stretch + 100 || line == 3 * Stretch + 100)
            mark = {line + 1, reader.position()};
        if (mark && line == mark->first + 10) {
            reader.seek(mark->second);
            line = std::exchange(mark, std::nullopt)->first - 1;
        }
    }
    EXPECT_EQ(reader.next(), std::nullopt);
    // Once for the line feed and once for the carriage return, with the bytes that are kept at a filling or read again.
    EXPECT_LE(reader.searched(), 3 * std::ssize(text));
    CsvFileClose(file);
}

}  // namespace
