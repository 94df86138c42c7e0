// The serial ports that USB devices provide, as the kernel lists them. No port is opened, which would toggle its DTR.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct UsbSerialPort {
    std::string Product;  ///< how the device describes itself
    int Port = 0;         ///< its COM number

    bool operator==(const UsbSerialPort&) const = default;
};

/// By rising port number. Empty when the system does not tell.
std::vector<UsbSerialPort> usbSerialPorts(const std::filesystem::path& ttyClassFolder = "/sys/class/tty");

}  // namespace platform
