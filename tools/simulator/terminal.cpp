#include "tools/simulator/terminal.h"

#include <fcntl.h>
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
      m_slave(open(slaveName(m_master.get()).c_str(), OpenFlags), "Opening the terminal"),
      m_link(std::move(link))
{
    termios settings{};
    tcgetattr(m_slave.get(), &settings);
    cfmakeraw(&settings);
    tcsetattr(m_slave.get(), TCSANOW, &settings);

    if (std::filesystem::is_symlink(m_link))
        std::filesystem::remove(m_link);
    std::filesystem::create_symlink(slaveName(m_master.get()), m_link);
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
    termios settings{};
    tcgetattr(m_slave.get(), &settings);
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

}  // namespace simulator
