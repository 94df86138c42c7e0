/*
 * A scratch folder imitates the kernel's device tree, with terminals linked to nested USB devices,
 * and the port search must pair each terminal with its device's product name.
 */
#include "platform/usb_serial.h"

#include "tests/basics.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(UsbSerial, FindsTheProductOfEachTerminalsOwnDevice)
{
    const ScratchFolder sys;
    const auto addUsbDevice = [&](const fs::path& folder, const char* product) {
        fs::create_directories(sys / folder);
        WriteFile(sys / folder / "idVendor", "1234\n");
        if (product)
            WriteFile(sys / folder / "product", product);
    };
    const auto addTerminal = [&](const char* name, const fs::path& device) {
        fs::create_directories(sys / device);
        fs::create_directories(sys / "tty" / name);
        fs::create_directory_symlink(sys / device, sys / "tty" / name / "device");
    };
    addUsbDevice("usb1", "Hub\n");
    addUsbDevice("usb1/1-1", "Scope cable\n");
    addUsbDevice("usb1/1-2", "Modem\n");
    // Without a product file the name stays empty: the search must not climb on to the parent and
    // report "Hub".
    addUsbDevice("usb1/1-3", nullptr);
    addTerminal("ttyACM0", "usb1/1-2/1-2:1.0");
    addTerminal("ttyUSB1", "usb1/1-1/1-1:1.0/ttyUSB1");
    addTerminal("ttyUSB0", "usb1/1-3/1-3:1.0/ttyUSB0");
    addTerminal("ttyS0", "platform/serial");
    fs::create_directories(sys / "tty/console");

    // Sorted by number, not by creation: ttyUSB0 is 33, ttyUSB1 is 34 and ttyACM0 is 65. ttyS0 has
    // no USB device above it and console no device link, so both are absent.
    const std::vector<platform::UsbSerialPort> expected = {{"", 33}, {"Scope cable", 34}, {"Modem", 65}};
    EXPECT_EQ(platform::usbSerialPorts(sys / "tty"), expected);
    EXPECT_TRUE(platform::usbSerialPorts(sys / "missing").empty());
}

}  // namespace
