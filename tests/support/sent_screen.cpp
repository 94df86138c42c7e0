/*
 * Turns the pixel values of a simulated screen into an RGB image of the same size.
 */
#include "tests/support/sent_screen.h"

#include <array>

QImage SentScreen(const simulator::Picture& screen, int palette)
{
    constexpr std::array<QRgb, 3> Levels{0xFFFFFF, 0xC0C0C0, 0x000000};
    QImage picture(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const int value = screen.at(x, y);
            // At a width of 240, the value indexes Levels and the palette argument is ignored.
            picture.setPixel(x, y,
                             0xFF000000 | (screen.width == 240 ? Levels[value] : screen.palettes[palette][value]));
        }
    }
    return picture;
}
