// A disk that stalls, for the system tests: loaded with LD_PRELOAD, it makes each fsync and fdatasync of the process
// sleep for SLOW_FSYNC_MS milliseconds before it does its work.

#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

void stall()
{
    static const long milliseconds = [] {
        const char* text = std::getenv("SLOW_FSYNC_MS");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    timespec left = {milliseconds / 1000, milliseconds % 1000 * 1'000'000};
    // A signal does not shorten a flush that the disk holds up.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

template <typename Call>
Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int file)
{
    static const auto real = next<int (*)(int)>("fsync");
    stall();
    return real(file);
}

extern "C" int fdatasync(int file)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    stall();
    return real(file);
}
