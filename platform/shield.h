// Keeps exceptions from crossing a library boundary.
#pragma once

#include <exception>
#include <type_traits>

namespace platform {

/// The result of `work`, or `failure` when it throws, which in a library means that memory ran out.
template <typename Work>
std::invoke_result_t<Work> shielded(std::invoke_result_t<Work> failure, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::exception&) {
        return failure;
    }
}

/// For an export without a result: when `work` throws, it stays undone.
template <typename Work>
void shielded(Work&& work) noexcept
{
    shielded(false, [&] {
        work();
        return true;
    });
}

}  // namespace platform
