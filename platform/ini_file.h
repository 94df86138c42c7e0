// A settings file of sections and keys, held in memory between one reading and one writing.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace platform {

/// Names are matched without regard to case. The order of the lines is kept, and so are comments, unknown keys and the
/// end of each line, whichever it is (CR LF, LF or CR). Lines that are added end in CR LF. A look-up may fill an index,
/// so that a file is for one thread at a time, also where it is `const`.
class IniFile {
public:
    /// The largest file that is read or written, in bytes. A value counts up to 254 characters, and the program's own
    /// file holds a few kilobytes, so this leaves a user's notes ample room; a file of this size is read at the start,
    /// and written at an end that a signal asks for, well within its grace on a busy machine.
    static constexpr std::uintmax_t LargestSize = std::uintmax_t{16} << 20;

    IniFile() = default;

    /// Any text is accepted: a line that means nothing is carried along.
    static IniFile parse(std::string_view text);

    /// Why a file is not read.
    struct Refusal {
        /// `errc::file_too_large` for its size, `errc::timed_out` for a reading that its deadline cut short
        std::error_code reason;
        std::uintmax_t size = 0;     ///< the size refused, for its size
        std::uintmax_t largest = 0;  ///< the largest size read then
    };
    using Deadline = std::chrono::steady_clock::time_point;
    /// A file that does not exist, or that is no ordinary file, reads as empty. One larger than `LargestSize`, one that
    /// cannot be read, or one whose reading has not ended by `deadline`, is refused: nothing is returned, and `refused`
    /// says why; it is empty otherwise.
    static std::optional<IniFile> read(const std::filesystem::path& path, Refusal& refused,
                                       Deadline deadline = Deadline::max());
    /// As `read`, with an empty file in place of one refused.
    static IniFile load(const std::filesystem::path& path);

    /// The bytes that `text` gives, without making them.
    std::uintmax_t size() const;
    /// Of those, what the heads of the sections of `keys` take here, the first of each name, and the lines here that
    /// hold the keys of `keys`, the first of each name: what setting those keys may write anew. Other keys of those
    /// sections do not count.
    /// Nothing when `deadline` passes before the end: a section of a great many keys takes a while to look through.
    std::optional<std::uintmax_t> keyBytes(const IniFile& keys, Deadline deadline = Deadline::max()) const;
    /// Whether the last line has no end: a line added after it gives it a CR LF, which `size` does not count yet.
    bool lacksLastLineEnd() const;
    std::string text() const;
    /// A failure leaves the old file whole, and `reason` says why: `errc::file_too_large` for a text larger than
    /// `LargestSize`, which is not written.
    bool save(const std::filesystem::path& path, std::error_code* reason = nullptr) const;

    /// Without surrounding blanks, and without one pair of quotes around it. The first of equal keys counts.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// Makes the section and the key as needed. A line break in `value` becomes a blank. A line that is replaced keeps
    /// its end.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    /// The ends of lines; `None` only for the last line of a text, which the next line added gives a CR LF.
    enum class End : std::uint8_t { CrLf, Lf, Cr, None };
    /// A run of empty lines with the same end is held as one, with its count: a file of blank lines would cost a
    /// string for each.
    struct Line {
        std::string text;
        std::uint32_t count = 1;
        End end = End::CrLf;
    };
    struct Section {
        std::string name;
        End end = End::CrLf;  ///< of its head
        std::vector<Line> lines;
        /// The blank lines at its end, kept apart so that a key that it lacks is added before them at no cost.
        std::vector<Line> tail;
    };
    /// Positions by name in lower case, the first of equal names.
    using Index = std::unordered_map<std::string, std::size_t>;

    /// Nothing when `deadline` has passed before the end.
    static std::optional<IniFile> parse(std::string_view text, Deadline deadline);
    /// Adds a line at the end of `lines`, to the run before it where both are empty and end alike.
    static void append(std::vector<Line>& lines, std::string_view line, End end, std::uint32_t count = 1);
    /// Gives each line, with the end that it is written with, to `write(text, end, count)`, in order.
    template <typename Write>
    void writeLines(Write&& write) const;
    /// The position among the sections; nothing for a section that the file lacks.
    std::optional<std::size_t> findSection(std::string_view name) const;
    /// The position among the section's lines, before its tail; nothing for a key that it lacks.
    std::optional<std::size_t> findKey(std::size_t section, std::string_view key) const;
    /// Makes the index of the section's keys, unless `deadline` passes first, which leaves none.
    bool indexKeys(std::size_t section, Deadline deadline) const;

    std::vector<Line> m_preamble;
    std::vector<Section> m_sections;
    // A file may hold millions of sections or lines, and each value read or written looks for its own; a search line
    // by line would cost an end seconds. The keys are indexed for the sections that are looked into, a few of them.
    Index m_sectionIndex;
    mutable std::unordered_map<std::size_t, Index> m_keyIndexes;  ///< by section
};

}  // namespace platform
