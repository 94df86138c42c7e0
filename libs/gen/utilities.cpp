/*
 * Small helpers for paths, events, bits, numbers and windows, which share no state.
 */
#include "kw47/gen.h"
#include "kw47/save_dialog.h"
#include "platform/shield.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <bit>
#include <cmath>

PathParts GenSplitPath(const std::filesystem::path& path)
{
    return platform::shielded({}, [&] {
        const std::string& text = path.native();
        const std::size_t nameStart = text.size() - path.filename().native().size();
        const std::string name = text.substr(nameStart);
        // Without a dot rfind gives npos, which min turns into the full length, so the extension
        // is empty. "/a/b.tar.gz" splits into "/a/", "b.tar" and ".gz".
        const std::size_t dot = std::min(name.rfind('.'), name.size());
        return PathParts{{}, text.substr(0, nameStart), name.substr(0, dot), name.substr(dot)};
    });
}

bool DoEvents()
{
    // Event handlers run inside this call, so the caller's state may have changed when it returns.
    return QEventLoop().processEvents();
}

int SwapBits(int byte)
{
    int reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        reversed = reversed << 1 | (byte >> bit & 1);
    return reversed;
}

int GenPower2GE(int n)
{
    constexpr int LargestPower = 1 << 30;
    // Zero gives 1, and 5 gives 8. Above 2^30 the next power would not fit an int.
    return n < 0 || n > LargestPower ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(n)));
}

double GenMultiple(double value, double step)
{
    if (step == 0)
        return 0;
    const double size = std::abs(step);
    // Rounds to the nearest multiple, halves away from zero: with a step of 5, 7 gives 5 and 7.5
    // gives 10.
    const double magnitude = size * std::trunc((std::abs(value) + size / 2) / size);
    // Zero never gets a sign, which would show when it is printed.
    return magnitude == 0 || (value > 0) == (step > 0) ? magnitude : -magnitude;
}

QWidget* GenWindowFromPoint(int x, int y)
{
    return QApplication::widgetAt(x, y);
}

std::int32_t LongsMin(std::int32_t a, std::int32_t b)
{
    return std::min(a, b);
}
