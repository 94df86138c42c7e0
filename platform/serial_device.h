// Serial ports by their numbers: ttyS0 is COM1, ttyUSB0 is COM33, ttyACM0 is COM65, and the environment variable
// KW47_COM<n> gives any number a device of its own. Nothing here ever waits for the line.
#pragma once

#include "platform/bytes.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

inline constexpr int LastComPort = 255;

/// Empty for a number that stands for no device. The device need not be there.
std::filesystem::path comPortDevice(int number);

/// The number of a device such as "ttyUSB0"; 0 when it has none.
int comPortNumber(std::string_view deviceName);

/// The device is there, whether or not it is free. It is not opened to find out.
bool ComPortExists(int number);

/// What the driver has counted since the system started.
struct LineCounters {
    int Breaks = 0;
    int FramingErrors = 0;
    int Overruns = 0;
    int BufferOverflows = 0;
    int ParityErrors = 0;
};

/// Refers to an open port, as its file descriptor does: copies mean the same port, and none closes it by itself.
class SerialDevice {
public:
    /// For this process alone: 8 bits, no parity, 1 stop bit, raw, with DTR and RTS on.
    bool open(int number);
    void close();

    /// For `waitForEvent`; -1 while closed.
    int descriptor() const { return m_descriptor; }

    /// With `obeyXoff` the other side can stop our output, and its bytes 0x11 and 0x13 never arrive. Nothing leaves
    /// that as it is.
    bool configure(int baudRate, std::optional<bool> obeyXoff) const;

    // The number of bytes that could be moved at once; 0 also on failure.
    int read(std::span<std::uint8_t> buffer) const;
    int write(ByteView bytes) const;

    /// Bytes that were written but have not been sent yet.
    int unsent() const;

    void discardInput() const;
    void discardOutput() const;

    /// The device has been unplugged, or the other end of a pseudo-terminal closed.
    bool hungUp() const;

    /// Nothing for a device that does not count.
    std::optional<LineCounters> counters() const;

private:
    int m_descriptor = -1;
};

}  // namespace platform
