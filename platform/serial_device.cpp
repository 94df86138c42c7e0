/*
 * Maps port numbers to device paths and back, and drives an open port through its file descriptor
 * with non-blocking calls. `comPortDevice` settles the path that both `ComPortExists` and
 * `SerialDevice::open` use, so a device assigned in the environment holds for both, while
 * `comPortNumber` goes by the table alone. `open` locks the port and makes it raw but leaves the
 * speed as it finds it, so `configure` has to follow before the rate is known.
 */
#include "platform/serial_device.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <linux/serial.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Both ends of the range belong to it, and the first port stands for the device with index 0.
struct DeviceFamily {
    std::string_view prefix;
    int firstPort;
    int lastPort;
};

constexpr DeviceFamily Families[] = {{"ttyS", 1, 32}, {"ttyUSB", 33, 64}, {"ttyACM", 65, LastComPort}};

struct Speed {
    int baudRate;
    speed_t code;
};

constexpr Speed Speeds[] = {{300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
                            {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

constexpr cc_t Xon = 0x11;
constexpr cc_t Xoff = 0x13;

// An empty variable counts as unset. The pointer leads into the environment, so it is to be copied
// before that changes.
const char* assignedDevice(int number)
{
    const char* device = std::getenv(("KW47_COM" + std::to_string(number)).c_str());
    return device && *device ? device : nullptr;
}

/// The kernel makes ttyS nodes whether or not there is a chip behind them; those without have type 0.
bool lacksUart(const std::filesystem::path& device)
{
    // Without a readable type file the answer is false, and the device counts as usable.
    int type = 0;
    return std::ifstream("/sys/class/tty" / device.filename() / "type") >> type && type == PORT_UNKNOWN;
}

bool makeRaw(int descriptor)
{
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0)
        return false;
    // Kept from before `cfmakeraw`, which clears it, so that opening a port does not change
    // whether it obeys XOFF.
    const tcflag_t obeysXoff = settings.c_iflag & IXON;
    cfmakeraw(&settings);
    // Otherwise a break would arrive as a zero byte.
    settings.c_iflag = obeysXoff | IGNBRK;
    // One stop bit, no RTS/CTS flow control, modem status lines ignored, receiver on. `cfmakeraw`
    // has already set 8 bits without parity.
    settings.c_cflag = (settings.c_cflag & ~(CSTOPB | CRTSCTS)) | CLOCAL | CREAD;
    settings.c_cc[VSTART] = Xon;
    settings.c_cc[VSTOP] = Xoff;
    return tcsetattr(descriptor, TCSANOW, &settings) == 0;
}

}  // namespace

std::filesystem::path comPortDevice(int number)
{
    for (const DeviceFamily& family : Families) {
        if (number < family.firstPort || number > family.lastPort)
            continue;
        // Asked only for a number within some family's range: 0 or 256 gives an empty path
        // whatever the environment says.
        if (const char* device = assignedDevice(number))
            return device;
        return "/dev/" + std::string(family.prefix) + std::to_string(number - family.firstPort);
    }
    return {};
}

int comPortNumber(std::string_view deviceName)
{
    for (const DeviceFamily& family : Families) {
        if (!deviceName.starts_with(family.prefix))
            continue;
        // "ttyUSB3" gives 33 + 3 = 36; "ttyS32" is past the last index, 31, and ends as 0.
        const auto index = parseInteger(deviceName.substr(family.prefix.size()));
        if (index && *index >= 0 && *index <= family.lastPort - family.firstPort)
            return family.firstPort + static_cast<int>(*index);
    }
    return 0;
}

bool ComPortExists(int number)
{
    const std::filesystem::path device = comPortDevice(number);
    std::error_code error;
    return std::filesystem::is_character_file(device, error) && !lacksUart(device);
}

bool SerialDevice::open(int number)
{
    // `O_NONBLOCK` keeps the open from waiting for a carrier and later reads and writes from
    // waiting for data or room.
    m_descriptor = ::open(comPortDevice(number).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_descriptor < 0)
        return false;
    // The lock also holds against a privileged process, which the terminal's exclusive mode lets in.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 || !makeRaw(m_descriptor)) {
        ::close(std::exchange(m_descriptor, -1));
        return false;
    }
    // A pseudo-terminal has no modem lines, and would stay exclusive after a crash for as long as its other end lives.
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(m_descriptor, TIOCMBIS, &lines) == 0)
        ioctl(m_descriptor, TIOCEXCL);
    return true;
}

void SerialDevice::close()
{
    // Closing would wait for output that is held up.
    if (unsent() > 0)
        discardOutput();
    ::close(std::exchange(m_descriptor, -1));
}

bool SerialDevice::configure(int baudRate, std::optional<bool> obeyXoff) const
{
    const auto* const speed = std::ranges::find(Speeds, baudRate, &Speed::baudRate);
    termios settings{};
    // A rate missing from the table is refused before anything is changed.
    if (speed == std::end(Speeds) || tcgetattr(m_descriptor, &settings) != 0)
        return false;
    cfsetspeed(&settings, speed->code);
    if (obeyXoff)
        settings.c_iflag = *obeyXoff ? settings.c_iflag | IXON : settings.c_iflag & ~IXON;
    return tcsetattr(m_descriptor, TCSANOW, &settings) == 0;
}

int SerialDevice::read(std::span<std::uint8_t> buffer) const
{
    const ssize_t count = TEMP_FAILURE_RETRY(::read(m_descriptor, buffer.data(), buffer.size()));
    return count > 0 ? static_cast<int>(count) : 0;
}

int SerialDevice::write(ByteView bytes) const
{
    // The driver may take fewer bytes than offered, and the caller keeps the rest: 60 of 100
    // leaves 40 to write again. A full buffer gives 0.
    const ssize_t count = TEMP_FAILURE_RETRY(::write(m_descriptor, bytes.data(), bytes.size()));
    return count > 0 ? static_cast<int>(count) : 0;
}

int SerialDevice::unsent() const
{
    int count = 0;
    return ioctl(m_descriptor, TIOCOUTQ, &count) == 0 ? count : 0;
}

void SerialDevice::discardInput() const
{
    tcflush(m_descriptor, TCIFLUSH);
}

void SerialDevice::discardOutput() const
{
    tcflush(m_descriptor, TCOFLUSH);
}

bool SerialDevice::hungUp() const
{
    // No events are asked for, as `poll` reports a hang-up or an error regardless; the zero
    // timeout makes it return at once.
    pollfd request{m_descriptor, 0, 0};
    return poll(&request, 1, 0) > 0 && (request.revents & (POLLHUP | POLLERR)) != 0;
}

std::optional<LineCounters> SerialDevice::counters() const
{
    serial_icounter_struct counts{};
    if (ioctl(m_descriptor, TIOCGICOUNT, &counts) != 0)
        return std::nullopt;
    // Filled by position, so the order must match the fields of `LineCounters`.
    return LineCounters{counts.brk, counts.frame, counts.overrun, counts.buf_overrun, counts.parity};
}

}  // namespace platform
