// Finds and replaces the few colours of a picture.
#include "kw47/img.h"
#include "platform/device_context.h"
#include "platform/shield.h"

#include <algorithm>
#include <utility>

int ImgGetColors(const platform::DeviceContext& context, int width, int height, PictureColors& colors)
{
    // The probe survives only when the scan covers no pixel, since the first pixel scanned is
    // stored over it.
    const Color probe = context.pixel(1, 1);
    colors[0] = probe == NoColor ? White : probe;

    std::array<std::int64_t, std::tuple_size_v<PictureColors>> counts{};
    std::ptrdiff_t found = 0;
    bool tooMany = false;
    for (int y = 0; y < std::min(height, context.height()) && !tooMany; ++y) {
        for (int x = 0; x < std::min(width, context.width()); ++x) {
            const Color color = context.pixel(x, y);
            // Only the first `found` entries are searched, so a new colour gets the index `found`,
            // the slot it then takes. Once the array is full, that index lies one past its end,
            // and the scan stops before anything is written there.
            const std::ptrdiff_t index = std::find(colors.begin(), colors.begin() + found, color) - colors.begin();
            tooMany = index == std::ssize(colors);
            if (tooMany)
                break;
            if (index == found)
                colors[found++] = color;
            ++counts[index];
        }
    }

    // Only the first two entries are put in order of frequency. After an early stop the counts
    // cover just the pixels seen so far.
    if (counts[1] > counts[0])
        std::swap(colors[0], colors[1]);
    return static_cast<int>(tooMany ? found + 1 : found);
}

void ImgChangeColor(const platform::DeviceContext& source, platform::DeviceContext& target, int width, int height,
                    Color from, Color to)
{
    const Rect area = source.bounds().intersected(target.bounds());
    const QRgb replacement = platform::toRgb(to);
    platform::shielded([&] {
        for (int y = 0; y < std::min(height, area.height()); ++y) {
            const std::span<QRgb> row = target.scanLine(y);
            for (int x = 0; x < std::min(width, area.width()); ++x) {
                // Other pixels of the target stay as they are; nothing is copied from the source.
                if (source.pixel(x, y) == from)
                    row[x] = replacement;
            }
        }
    });
}
