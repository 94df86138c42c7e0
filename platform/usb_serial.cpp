#include "platform/usb_serial.h"

#include "platform/serial_device.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace platform {

namespace {

namespace fs = std::filesystem;

/// A terminal belongs to an interface of a USB device, directly or through a converter's port. Further up are the hubs,
/// whose names are not the device's even if that has none.
std::optional<std::string> usbProduct(const fs::path& terminal)
{
    std::error_code error;
    for (fs::path folder = fs::canonical(terminal / "device", error); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::exists(folder / "idVendor", error)) {
            std::ifstream file(folder / "product");
            std::string product;
            std::getline(file, product);
            return product;
        }
    }
    return {};
}

}  // namespace

std::vector<UsbSerialPort> usbSerialPorts(const fs::path& ttyClassFolder)
{
    std::vector<UsbSerialPort> ports;
    std::error_code error;
    for (fs::directory_iterator entry(ttyClassFolder, error), end; entry != end; entry.increment(error)) {
        const int port = comPortNumber(entry->path().filename().string());
        if (const auto product = port != 0 ? usbProduct(entry->path()) : std::nullopt)
            ports.push_back({*product, port});
    }
    std::ranges::sort(ports, {}, &UsbSerialPort::Port);
    return ports;
}

}  // namespace platform
