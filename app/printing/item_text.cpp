/*
 * Chooses colours and font sizes for an item's title and description. Sizes are tried in whole
 * pixels against the caller's meter, so the result suits the surface that will draw the text.
 */
#include "app/printing/item_text.h"

#include "app/printing/print_picture.h"
#include "app/windows/captions.h"
#include "platform/code_page.h"

namespace {

constexpr float PointsPerPixel = TwipsPerPixel / 20.0F;

/// At most `pixels` high; one pixel when none fits.
FontSpec LargestFont(const std::string& name, int pixels, const std::function<bool(const FontSpec&)>& fits)
{
    const auto ofSize = [&](int size) { return FontSpec{name, static_cast<float>(size) * PointsPerPixel}; };
    int fitting = 1;
    // Halves the range between a size that fits and one that does not, which relies on larger
    // fonts never fitting where smaller ones fail. For 10 pixels it tries 6 first. Size 1 is
    // returned untested.
    for (int tooLarge = pixels + 1; tooLarge - fitting > 1;) {
        const int middle = (fitting + tooLarge) / 2;
        (fits(ofSize(middle)) ? fitting : tooLarge) = middle;
    }
    return ofSize(fitting);
}

}  // namespace

DescrColorPair PrtItemColors(int window)
{
    return PrtIsColor() ? DescrColors(window) : DescrColorPair{White, Black};
}

FontSpec PrtTitleFont(int window, int width, int height, const FontMeter& meter)
{
    const QString caption = platform::toScreen(WinCaptionGet(window));
    return LargestFont("Arial", height - 2,
                       [&](const FontSpec& font) { return meter(font).horizontalAdvance(caption) < width; });
}

FontSpec PrtFitDescrFont(int window, int width, int height, const FontMeter& meter)
{
    const int lineHeight = height / DescrLineCount(window);
    // A line of the wide letter W stands for the longest line, so the size does not depend on the
    // present text.
    const QString fullLine(DescrLineLen(window), 'W');
    return LargestFont(DescrFont(window).Name, lineHeight, [&](const FontSpec& font) {
        const QFontMetrics metrics = meter(font);
        return metrics.horizontalAdvance(fullLine) <= width && metrics.height() <= lineHeight;
    });
}
