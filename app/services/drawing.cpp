#include "app/services/drawing.h"

#include "app/services/number_text.h"
#include "app/services/settings.h"
#include "platform/fonts.h"
#include "platform/numbers.h"

#include <algorithm>

using platform::DeviceContext;
using platform::roundToInt;

namespace {

constexpr struct {
    std::string_view Name;
    float NormalSize;
    float SmallestSize;
} FallbackFonts[] = {{"MS Sans Serif", 8.25F, 7.8F}, {"MS Dialog Light", 6, 6}, {"Small Fonts", 7, 1}};

constexpr float FontStep = 0.1F;
constexpr float FontSearchSpan = 5;

bool FitFallbackFont(DeviceContext& box, int n, float limit)
{
    const auto fits = [&] { return static_cast<float>(box.textHeight()) < limit; };
    const float smallest = PbFallbackFont(box, n);
    if (smallest <= 0)
        return false;
    box.setFontSize(smallest);
    if (!fits())
        return false;
    const float lowest = box.font().Size;
    PbFallbackFont(box, n);
    while (!fits()) {
        if (!PbFontStep(box, -FontStep) || box.font().Size < lowest)
            return false;
    }
    return true;
}

int WidestPart(const DeviceContext& box, std::span<const std::string> lines, auto partOf)
{
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, PbTextWidth(box, partOf(line)));
    return widest;
}

void DrawCursorNumber(DeviceContext& box, int x, int base, int number)
{
    if (number == 1) {
        box.line({x, base - 6}, {x, base + 1});
        box.line({x - 1, base - 5}, {x - 3, base - 5});
    } else if (number == 2) {
        const Point two[] = {{x - 2, base - 5}, {x - 1, base - 6}, {x + 1, base - 6}, {x + 2, base - 5},
                             {x + 2, base - 4}, {x - 2, base},     {x + 3, base}};
        box.polyline(two);
    }
}

}  // namespace

bool ScFontInstalled(std::string_view name)
{
    return platform::fontInstalled(name);
}

FontSpec PbGetFont(const DeviceContext& box)
{
    return box.font();
}

void PbApplyFont(DeviceContext& box, std::string_view name, float size)
{
    box.setFont({ScFontInstalled(name) ? std::string(name) : box.font().Name, size > 0 ? size : box.font().Size});
}

void PbSetFont(DeviceContext& box, const FontSpec& font)
{
    PbApplyFont(box, font.Name, font.Size);
}

void PbDefaultFont(DeviceContext& box)
{
    box.setFont({});
}

float PbFallbackFont(DeviceContext& box, int n)
{
    if (n < 0 || n >= std::ssize(FallbackFonts))
        return -1;
    const auto& font = FallbackFonts[n];
    if (!ScFontInstalled(font.Name))
        return 0;
    PbApplyFont(box, font.Name, font.NormalSize);
    return font.SmallestSize;
}

bool PbFontStep(DeviceContext& box, float step)
{
    const float start = box.font().Size;
    const float lowest = std::max(start - FontSearchSpan, 1.0F);
    for (float size = start + step; step != 0 && size >= lowest && size <= start + FontSearchSpan; size += step) {
        if (platform::effectiveFontSize(size) != start) {
            box.setFontSize(size);
            return true;
        }
    }
    return false;
}

void PbFitFont(DeviceContext& box, float limit)
{
    for (int n = 0; n < std::ssize(FallbackFonts); ++n) {
        if (FitFallbackFont(box, n, limit))
            return;
    }
}

void PbFontForHeight(DeviceContext& box, int height, int lines)
{
    PbFitFont(box, static_cast<float>(height) / static_cast<float>(std::max(lines, 1)) + 0.1F);
}

bool PbShrinkFont(DeviceContext& box)
{
    const int height = box.textHeight();
    PbFitFont(box, static_cast<float>(height));
    return box.textHeight() < height;
}

bool PbShrinkFontSpec(DeviceContext& box, FontSpec& font)
{
    PbSetFont(box, font);
    if (!PbShrinkFont(box))
        return false;
    font = box.font();
    return true;
}

void PbTextOut(DeviceContext& box, int x, int y, std::string_view text)
{
    box.textOut(x, y, text);
}

void PbTextOutCol(DeviceContext& box, int x, int y, std::string_view text, Color color)
{
    box.setForeColor(color);
    box.textOut(x, y, text);
}

void PbTextOutDecAlign(DeviceContext& box, int x, int y, std::string_view text)
{
    box.textOut(x - box.textWidth(StrLeftOfSep(text)), y, text);
}

int PbTextWidth(const DeviceContext& box, std::string_view text)
{
    return box.textWidth(text);
}

int PbNumTextWidth(const DeviceContext& box, std::string_view text)
{
    std::string pattern(text.size(), '0');
    for (const char narrow : {IniDecimalSep(), '-'}) {
        if (const auto place = text.find(narrow); place != std::string_view::npos)
            pattern[place] = narrow;
    }
    return box.textWidth(pattern);
}

int PbTextLinesHeight(const DeviceContext& box, std::span<const std::string> lines)
{
    return static_cast<int>(lines.size()) * box.textHeight();
}

int PbTextLinesWidth(const DeviceContext& box, std::span<const std::string> lines)
{
    return StrMaxTextWidth(box, lines);
}

int StrMaxTextWidth(const DeviceContext& box, std::span<const std::string> lines)
{
    return WidestPart(box, lines, std::identity());
}

int StrMaxLeftPartWidth(const DeviceContext& box, std::span<const std::string> lines, std::string_view separator)
{
    return WidestPart(box, lines, [separator](std::string_view line) { return StrLeftOfSep(line, separator); });
}

int StrMaxRightPartWidth(const DeviceContext& box, std::span<const std::string> lines, std::string_view separator)
{
    return WidestPart(box, lines, [separator](std::string_view line) { return StrRightOfSep(line, separator); });
}

int DbTextGap(const DeviceContext& box, int minimum)
{
    return std::max(box.textHeight() / 2 + 2, minimum);
}

int DbTextHalf(const DeviceContext& box)
{
    return (box.textHeight() + 1) / 2;
}

Rect PbClientRect(const DeviceContext& box)
{
    return box.bounds();
}

void PbClear(DeviceContext& box)
{
    box.clear();
}

void PbResize(DeviceContext& box, int width, int height)
{
    box.resize(width, height);
}

void PbFillRect(DeviceContext& box, const Rect& rect, Color color)
{
    box.fillRect(rect, color);
}

void PbGroupFrame(DeviceContext& box, const Rect& rect, Color back, Color frame, Color textColor,
                  std::string_view caption)
{
    box.fillRect(rect, back);
    box.setForeColor(frame);
    box.frameRect(rect);
    if (caption.empty())
        return;
    const int width = box.textWidth(caption);
    const int x = roundToInt((rect.Right - rect.Left - width) / 2.0 + rect.Left);
    const int y = rect.Top - box.textHeight() / 2;
    box.fillRect({x, y, x + width, y + box.textHeight()}, back);
    PbTextOutCol(box, x, y, caption, textColor);
}

void PbAxisTitle(DeviceContext& box, const Rect& rect, std::string_view title, int x, Color back, Color fore,
                 const FontSpec& font, bool vertical)
{
    box.fillRect(rect, back);
    PbSetFont(box, font);
    box.setForeColor(fore);
    const int middle = roundToInt((rect.Top + rect.Bottom) / 2.0);
    if (!vertical) {
        box.textOut(x, roundToInt(middle - box.textHeight() / 2.0), title);
        return;
    }

    // Turning the finished pixels keeps the hinted shapes, which turned text would lose.
    const int length = box.textWidth(title);
    DeviceContext upright(length, box.textHeight());
    upright.setBackColor(back);
    upright.clear();
    upright.setForeColor(fore);
    upright.setFont(box.font());
    upright.textOut(0, 0, title);
    const int bottom = roundToInt(middle - length / 2.0) + length;
    for (int row = 0; row < upright.height(); ++row) {
        const auto pixels = upright.scanLine(row);
        for (int column = 0; column < length; ++column) {
            if (pixels[column] != platform::toRgb(back))
                box.setPixel(x + row, bottom - column, platform::fromRgb(pixels[column]));
        }
    }
}

void PbDrawCursorMark(DeviceContext& box, const Rect& plot, int x, int headSize, int number, bool samePlace)
{
    if (!samePlace && x >= plot.Left && x <= plot.Right) {
        box.setLineStyle(platform::LineStyle::Dot);
        box.line({x, plot.Top + 2}, {x, plot.Bottom});
    }
    box.setLineStyle(platform::LineStyle::Solid);
    for (int row = 0; !samePlace && row <= headSize; ++row)
        box.line({x - row, plot.Top - 1 - row}, {x + row + 1, plot.Top - 1 - row});
    DrawCursorNumber(box, x, plot.Top - headSize - 3, number);
}

void PbStretchDib(DeviceContext& target, const Rect& targetRect, const DeviceContext& source, const Rect& sourceRect)
{
    target.drawImage(targetRect, source.image(), sourceRect);
}

void PbCopyImage(const DeviceContext& source, DeviceContext& target, bool stretch)
{
    PbStretchDib(target, stretch ? target.bounds() : source.bounds(), source, source.bounds());
}
