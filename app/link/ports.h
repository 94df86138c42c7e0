// The serial ports by the names that the user sees. The maker's USB cable goes by a name of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PortEntry {
    int Number = 0;
    std::string Text;  ///< "COM3", or the cable's name, with the port behind it when there are several cables
    bool Cable = false;

    bool operator==(const PortEntry&) const = default;
};

/// The numbers of the ports that exist, rising. None is opened to find out.
std::vector<int> ComPresentPorts();

/// The ports of the maker's cables.
std::vector<int> FtdiCablePorts();

/// An entry for each of `ports`.
std::vector<PortEntry> FtdiListPorts(const std::vector<int>& ports, const std::vector<int>& cablePorts);

/// The text of a port that was not picked from the list.
std::string FtdiPortName(int port);

/// The number behind the three letters of "COM3"; 0 when there is none.
int ComNumberInName(std::string_view name);
