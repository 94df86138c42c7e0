#include "platform/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool claimSingleInstance(const std::filesystem::path& program)
{
    const int descriptor = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    // The descriptor stays open, since the lock lives as long as it does.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return true;
    const bool taken = errno == EWOULDBLOCK;
    ::close(descriptor);
    return !taken;
}

void exitNow(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace platform
