// The one place where unexpected failures are caught. Every command and event entry runs inside it, so that no
// exception reaches the toolkit's event loop.
#pragma once

#include <exception>
#include <string_view>
#include <type_traits>

/// Shows the failure box with the procedure's name, or the box for lack of memory.
void ReportFailure(std::string_view procedure, const std::exception& failure);

/// Runs `work`. When that throws, reports it and returns a value-initialised result (false, 0, empty).
template <typename Work>
std::invoke_result_t<Work> Guarded(std::string_view procedure, Work&& work)
{
    try {
        return work();
    } catch (const std::exception& failure) {
        ReportFailure(procedure, failure);
        return std::invoke_result_t<Work>();
    }
}
