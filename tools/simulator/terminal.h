// The instrument's end of a pseudo-terminal.
#pragma once

#include <poll.h>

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
///
/// The instrument does not hold the program's end open, so that it can tell when nobody has the port open: as a cable
/// that is pulled, whether the program closed it or was killed.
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

    /// Some program has the port open. While none has, `openings()` tells when one opens it.
    bool isOpen();
    pollfd openings() const { return {m_openings.get(), POLLIN, 0}; }

    /// Drops what is on its way in either direction, and what the program's end holds unread, so that the next
    /// program to open the port finds none of it.
    void discardQueues();

private:
    Descriptor m_master;
    std::string m_slaveName;  ///< The program's end.
    Descriptor m_openings;    ///< Reports each time that the program's end is opened.
    std::filesystem::path m_link;
};

}  // namespace simulator
