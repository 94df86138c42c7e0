// How the file libraries fail: the code that finds a fault throws its status, and the export returns it.
#pragma once

#include <exception>

namespace formats {

/// The statuses that all libraries for streams have in common.
enum class IoStatus { ReadError = 2, WriteError = 3, SeekError = 4, OutOfMemory = 30 };

struct Failure {
    int Status;
};

[[noreturn]] void fail(auto status)
{
    throw Failure{static_cast<int>(status)};
}

void require(bool condition, auto statusOtherwise)
{
    if (!condition)
        fail(statusOtherwise);
}

/// The body of an export: `Success` unless `work` fails.
template <typename Status>
Status attempt(auto&& work) noexcept
{
    try {
        work();
        return Status::Success;
    } catch (const Failure& failure) {
        return static_cast<Status>(failure.Status);
    } catch (const std::exception&) {
        return static_cast<Status>(IoStatus::OutOfMemory);
    }
}

}  // namespace formats
