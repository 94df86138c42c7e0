/*
 * Turns a requested face and size in points into a Qt font of whole pixels, with an installed
 * family in place of the faces listed here. The font makers and the size query all round through
 * `pixelSize`, so the size reported to a caller is the one drawn. Device-context fonts start from
 * the widget font and stay in a map for the life of the process.
 */
#include "platform/fonts.h"

#include "platform/code_page.h"
#include "platform/numbers.h"

#include <QFontDatabase>

#include <map>
#include <tuple>

namespace platform {
namespace {

constexpr float PointsPerPixel = 72.0F / 96.0F;
constexpr int LargestPixelSize = 2000;

/// Below this, letters of whole pixels fall apart.
constexpr int SmallestCrispPixelSize = 10;

struct StandIn {
    const char* name;
    const char* family;
};

constexpr StandIn StandIns[] = {
    {"MS Sans Serif", "Liberation Sans"},    {"MS Dialog Light", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},      {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},      {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},         {"Terminal", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

const StandIn* findStandIn(std::string_view name)
{
    const QString wanted = toScreen(name);
    for (const StandIn& standIn : StandIns) {
        if (wanted.compare(QLatin1String(standIn.name), Qt::CaseInsensitive) == 0)
            return &standIn;
    }
    return nullptr;
}

int pixelSize(float points)
{
    // 8 points give 10.67, so 11 pixels, which `effectiveFontSize` reports as 8.25 points. Qt
    // refuses a pixel size of zero or less, hence the lower bound.
    return std::clamp(roundToInt(points / PointsPerPixel), 1, LargestPixelSize);
}

}  // namespace

bool fontInstalled(std::string_view name)
{
    return findStandIn(name) || QFontDatabase::hasFamily(toScreen(name));
}

float effectiveFontSize(float size)
{
    return static_cast<float>(pixelSize(size)) * PointsPerPixel;
}

QFont toQFont(const FontSpec& spec)
{
    const StandIn* standIn = findStandIn(spec.Name);
    QFont font(standIn ? QString(standIn->family) : toScreen(spec.Name));
    font.setPixelSize(pixelSize(spec.Size));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    // With kerning, a text's width would no longer be the sum of its letters' advances.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

const DrawingFont& drawingFont(const FontSpec& spec)
{
    // Never destroyed: fonts must not be released after the toolkit has gone.
    static auto& known = *new std::map<std::tuple<std::string, int, bool, bool>, DrawingFont>;
    // Keyed by pixels, so 8 and 8.25 points share an entry. References handed out stay valid,
    // since map nodes do not move on insertion.
    const std::tuple key{spec.Name, pixelSize(spec.Size), spec.Bold, spec.Italic};
    auto found = known.find(key);
    if (found == known.end()) {
        QFont font = toQFont(spec);
        if (font.pixelSize() >= SmallestCrispPixelSize)
            font.setStyleStrategy(QFont::NoAntialias);
        found = known.emplace(key, DrawingFont{font, QFontMetrics(font)}).first;
    }
    return found->second;
}

}  // namespace platform
