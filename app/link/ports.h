// The serial ports by the names that the user sees. The maker's USB cable goes by a name of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The numbers of the ports that exist, rising. None is opened to find out.
std::vector<int> ComPresentPorts();

/// The ports of the maker's cables.
std::vector<int> FtdiCablePorts();

/// A text for each of `ports`: "COM3", or the cable's name, with the port behind it when there are several cables.
std::vector<std::string> FtdiListPorts(const std::vector<int>& ports, const std::vector<int>& cablePorts);

bool FtdiIsCable(std::string_view text);

/// The port that a text of the list stands for; 0 for a cable that has been pulled.
int FtdiComPort(std::string_view text, const std::vector<int>& cablePorts);

/// What to call a port that is known only by its number.
std::string FtdiPortName(int port);

/// The number behind the three letters of "COM3"; 0 when there is none.
int ComNumberInName(std::string_view name);
