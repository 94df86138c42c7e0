// A curve stream that is being read: its version, its tables, and the way from an entry to its blocks.
#pragma once

#include "libs/cur/format.h"

#include <optional>
#include <string>
#include <vector>

namespace cur {

/// A row of the entry table.
struct EntryRow {
    Offset Views = 0;
    int WindowNumber = 0;
    int EntryNumber = 0;
};

/// A row of the directory.
struct NamedEntry {
    std::string Name;
    Offset FirstCurve = 0;
};

/// Lives for one call of an export, and checks the header when it is made.
class Source {
public:
    explicit Source(KwFile& file);

    double version() const { return m_version; }

    /// The first version has nothing but a directory and curves.
    bool hasWindows() const { return m_version > 1; }

    Stream& stream() { return m_stream; }

    /// The fields of a block that must be there.
    FieldReader follow(Offset pointer);

    /// The two pointers of a block that lists an x and a y record, or two cursors.
    std::array<Offset, 2> pairAt(Offset pointer);

    /// `name` with the tail that `pointer` may lead to.
    std::string withTail(const std::string& name, Offset pointer);

    /// -1 without a directory.
    int directorySize();
    Offset firstCurveOfRow(int row);
    NamedEntry namedEntry(int entry);

    int entryCount();
    EntryRow entryRow(int entry);
    Offset windowBlock(int windowNumber);

    std::vector<Color> palette();

private:
    const Tables& tables();
    int directoryRowOf(int entry, int rowCount);

    Stream m_stream;
    double m_version = 0;
    Offset m_directory = 0;
    std::optional<Tables> m_tables;
};

/// A scale or a position. What is not a number reads as 0, from which a usable value is derived later.
double readReal(FieldReader& in);

/// Which of `kinds` it is, as a number of blocks; 0 for none.
int blockCountOf(std::uint32_t kind, const std::array<std::uint32_t, 3>& kinds);

}  // namespace cur
