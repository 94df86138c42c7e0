// Random choices for the tests that read millions of made-up cells: quick, and the same in every run.
#pragma once

#include <cstdint>
#include <initializer_list>

/// So many cases, or a quarter of them in the sanitizers' build, which takes four times as long for each.
constexpr int CasesFor(int count)
{
#ifdef __has_feature
#if __has_feature(address_sanitizer)
    return count / 4;
#endif
#endif
    return count;
}

class RandomChoices {
public:
    explicit RandomChoices(std::uint64_t seed) : m_state(seed) {}

    /// From 0 to `bound`, without it.
    int below(int bound) { return static_cast<int>((random() >> 32) * static_cast<unsigned>(bound) >> 32); }

    template <typename T>
    T pick(std::initializer_list<T> choices)
    {
        return choices.begin()[below(static_cast<int>(choices.size()))];
    }

private:
    std::uint64_t random()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717;
    }

    std::uint64_t m_state;
};
