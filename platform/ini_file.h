// A settings file of sections and keys, held in memory between one reading and one writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

/// Names are matched without regard to case. The order of the lines is kept, and so are comments and unknown keys.
class IniFile {
public:
    IniFile() = default;

    /// Any text is accepted: a line that means nothing is carried along.
    static IniFile parse(std::string_view text);
    /// A file that cannot be read counts as empty.
    static IniFile load(const std::filesystem::path& path);

    std::string text() const;
    /// A failure leaves the old file whole, and `reason` says why.
    bool save(const std::filesystem::path& path, std::error_code* reason = nullptr) const;

    /// Without surrounding blanks, and without one pair of quotes around it. The first of equal keys counts.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// Makes the section and the key as needed. A line break in `value` becomes a blank.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };

    std::vector<std::string> m_preamble;
    std::vector<Section> m_sections;
};

}  // namespace platform
