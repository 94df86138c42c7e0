// The instrument's end of a pseudo-terminal.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace simulator {

class Descriptor {
public:
    /// Throws `std::system_error` for the -1 of a failed call.
    Descriptor(int descriptor, const char* purpose);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

/// Nothing here blocks. Destroying it hangs up and removes the link.
class Terminal {
public:
    /// Replaces an old link, but no other file.
    explicit Terminal(std::filesystem::path link);
    ~Terminal();

    int descriptor() const { return m_master.get(); }

    /// The rate that the program has set at its end; 0 for one that no instrument has.
    int baud() const;

    std::string read(std::size_t limit);

    /// Returns how many bytes there was room for.
    std::size_t write(std::string_view data);

private:
    Descriptor m_master;
    Descriptor m_slave;  ///< Held open, or the master would report a hang-up while the program has the port closed.
    std::filesystem::path m_link;
};

}  // namespace simulator
