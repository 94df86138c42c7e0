#include "tools/simulator/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace simulator {
namespace {

constexpr int OpenFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;

std::string slaveName(int master)
{
    std::array<char, 64> name{};
    if (unlockpt(master) != 0 || ptsname_r(master, name.data(), name.size()) != 0)
        throw std::system_error(errno, std::generic_category(), "Naming the terminal");
    return name.data();
}

}  // namespace

Descriptor::Descriptor(int descriptor, const char* purpose) : m_descriptor(descriptor)
{
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), purpose);
}

Descriptor::~Descriptor()
{
    close(m_descriptor);
}

Terminal::Terminal(std::filesystem::path link)
    : m_master(posix_openpt(OpenFlags), "Making a terminal"),
      m_slaveName(slaveName(m_master.get())),
      m_openings(inotify_init1(IN_NONBLOCK | IN_CLOEXEC), "Watching the terminal"),
      m_link(std::move(link))
{
    if (inotify_add_watch(m_openings.get(), m_slaveName.c_str(), IN_OPEN) < 0)
        throw std::system_error(errno, std::generic_category(), "Watching the terminal");
    {
        // The settings stay with the terminal while the program's end is closed.
        const Descriptor slave(open(m_slaveName.c_str(), OpenFlags), "Opening the terminal");
        termios settings{};
        tcgetattr(slave.get(), &settings);
        cfmakeraw(&settings);
        tcsetattr(slave.get(), TCSANOW, &settings);
    }

    if (std::filesystem::is_symlink(m_link))
        std::filesystem::remove(m_link);
    std::filesystem::create_symlink(m_slaveName, m_link);
}

Terminal::~Terminal()
{
    std::error_code ignored;
    std::filesystem::remove(m_link, ignored);
}

int Terminal::baud() const
{
    constexpr std::pair<speed_t, int> Rates[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},  {B9600, 9600},
                                                 {B19200, 19200}, {B38400, 38400}, {B57600, 57600}};
    // The master reports the settings of the program's end.
    termios settings{};
    tcgetattr(m_master.get(), &settings);
    const auto* rate = std::ranges::find(Rates, cfgetospeed(&settings), &std::pair<speed_t, int>::first);
    return rate == std::end(Rates) ? 0 : rate->second;
}

std::string Terminal::read(std::size_t limit)
{
    std::string data(limit, '\0');
    data.resize(static_cast<std::size_t>(std::max<ssize_t>(::read(m_master.get(), data.data(), limit), 0)));
    return data;
}

std::size_t Terminal::write(std::string_view data)
{
    return static_cast<std::size_t>(std::max<ssize_t>(::write(m_master.get(), data.data(), data.size()), 0));
}

bool Terminal::isOpen()
{
    // While nobody has the program's end open, the master reports a hang-up, whatever it is asked to wait for.
    const auto hungUp = [this] {
        pollfd state = {m_master.get(), 0, 0};
        return poll(&state, 1, 0) > 0 && (state.revents & POLLHUP) != 0;
    };
    if (!hungUp())
        return true;
    // The openings so far are forgotten before the second look, so that one after it is still reported.
    std::array<char, 4096> events{};
    while (::read(m_openings.get(), events.data(), events.size()) > 0) {
    }
    return !hungUp();
}

void Terminal::discardQueues()
{
    tcflush(m_master.get(), TCIOFLUSH);
    // What the program's end has taken in already stays there for the next program, unless it is flushed there.
    const int slave = open(m_slaveName.c_str(), OpenFlags);
    if (slave >= 0) {
        tcflush(slave, TCIOFLUSH);
        close(slave);
    }
}

}  // namespace simulator
