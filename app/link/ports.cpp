/*
 * Turns port numbers into the names of the port list, and those names back into numbers. A cable
 * is known by the product text that it reports over USB. A lone cable is listed without its port,
 * so finding its number again takes the list of cables. The functions that build names and those
 * that parse them rely on the same layout and have to change together.
 */
#include "app/link/ports.h"

#include "app/link/serial_link.h"
#include "app/services/byte_arrays.h"
#include "app/services/language.h"
#include "platform/serial_device.h"
#include "platform/usb_serial.h"
#include "texts/link.h"

#include <algorithm>

namespace {

/// What the cable says of itself, and what it is called in the list.
constexpr std::string_view CableProduct = "Brask 540 Quandrelix";
constexpr std::string_view CableName = "BRASK 540-xxx";

// Parsing skips this many characters whatever they are, so the prefix in each language has to be
// this long.
constexpr std::size_t PortPrefixLength = 3;

std::string plainName(int port)
{
    return LangStr(Text::ComPortPrefix) + std::to_string(port);
}

std::string cableName(int port, std::size_t cableCount)
{
    // With two cables, the one on port 5 gets " (COM5)" behind its name.
    return std::string(CableName) + (cableCount > 1 ? " (" + plainName(port) + ')' : "");
}

bool contains(const std::vector<int>& ports, int port)
{
    return std::ranges::find(ports, port) != ports.end();
}

}  // namespace

std::vector<int> ComPresentPorts()
{
    std::vector<int> ports;
    for (int port = 1; port <= MaxPortNumber; ++port) {
        if (platform::ComPortExists(port))
            ports.push_back(port);
    }
    return ports;
}

std::vector<int> FtdiCablePorts()
{
    std::vector<int> ports;
    for (const auto& [product, port] : platform::usbSerialPorts()) {
        // The product text may have more around the name that is looked for.
        if (product.find(CableProduct) != std::string::npos)
            ports.push_back(port);
    }
    return ports;
}

std::vector<std::string> FtdiListPorts(const std::vector<int>& ports, const std::vector<int>& cablePorts)
{
    std::vector<std::string> texts;
    for (const int port : ports)
        texts.push_back(contains(cablePorts, port) ? cableName(port, cablePorts.size()) : plainName(port));
    return texts;
}

bool FtdiIsCable(std::string_view text)
{
    return text.starts_with(CableName);
}

int FtdiComPort(std::string_view text, const std::vector<int>& cablePorts)
{
    // The bare name carries no number, so the last cable found stands for it.
    if (text == CableName)
        return cablePorts.empty() ? 0 : cablePorts.back();
    // What follows the bracket is "COM5)", and the number ends before the closing one.
    return ComNumberInName(FtdiIsCable(text) ? text.substr(text.find('(') + 1) : text);
}

std::string FtdiPortName(int port)
{
    const std::vector<int> cablePorts = FtdiCablePorts();
    // Unlike the list, this gives a lone cable its plain name, so the number still shows.
    return cablePorts.size() > 1 && contains(cablePorts, port) ? cableName(port, cablePorts.size()) : plainName(port);
}

int ComNumberInName(std::string_view name)
{
    // The `min` keeps `substr` from throwing on a name of fewer than three characters. "COM 12"
    // gives 12.
    return BaDecPrefix(BaTrimLeft(platform::asBytes(name.substr(std::min(name.size(), PortPrefixLength)))));
}
