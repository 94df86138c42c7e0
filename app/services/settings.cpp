#include "app/services/settings.h"

#include "app/services/byte_arrays.h"
#include "app/services/number_text.h"
#include "app/services/string_tools.h"
#include "platform/code_page.h"

#include <QPrinterInfo>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t LongestText = 254;
constexpr int LongestTimeout = 65535;
constexpr int SingleDigits = 7;
constexpr int DoubleDigits = 15;

/// Nothing when the key is missing, or when its number is beyond `T`.
template <typename T>
std::optional<T> StoredNumber(const IniFile& file, std::string_view section, std::string_view key)
{
    const auto text = file.value(section, key);
    if (!text)
        return std::nullopt;
    double number = StrLeadingNumber(*text);
    if constexpr (std::is_integral_v<T>)
        number = std::nearbyint(number);
    if (number < std::numeric_limits<T>::lowest() || number > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(number);
}

std::string DecimalText(double value, int digits)
{
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, digits);
    return StrUpper({text.data(), written.ptr});
}

struct RectKey {
    std::string_view ending;
    float StoredRect::* field;
};

constexpr RectKey RectKeys[] = {{"Left", &StoredRect::Left},
                                {"Top", &StoredRect::Top},
                                {"Width", &StoredRect::Width},
                                {"Height", &StoredRect::Height}};

}  // namespace

bool IniGetBool(const IniFile& file, std::string_view section, std::string_view key, bool fallback)
{
    const auto text = file.value(section, key);
    return text ? BaDecPrefix(platform::asBytes(*text)) == 1 : fallback;
}

int IniGetInt(const IniFile& file, std::string_view section, std::string_view key, int fallback)
{
    const auto number = StoredNumber<std::int16_t>(file, section, key);
    return number ? *number : fallback;
}

int IniGetLong(const IniFile& file, std::string_view section, std::string_view key, int fallback)
{
    return StoredNumber<std::int32_t>(file, section, key).value_or(fallback);
}

float IniGetSng(const IniFile& file, std::string_view section, std::string_view key, float fallback)
{
    return StoredNumber<float>(file, section, key).value_or(fallback);
}

double IniGetDbl(const IniFile& file, std::string_view section, std::string_view key, double fallback)
{
    return StoredNumber<double>(file, section, key).value_or(fallback);
}

Color IniGetColor(const IniFile& file, std::string_view section, std::string_view key, Color fallback)
{
    const auto number = StoredNumber<std::int32_t>(file, section, key);
    return number && *number <= static_cast<std::int32_t>(White) ? static_cast<Color>(*number) : fallback;
}

int IniGetTimeout(const IniFile& file, std::string_view section, std::string_view key, int fallback)
{
    const int timeout = IniGetLong(file, section, key, fallback);
    return timeout <= 0 || timeout > LongestTimeout ? LongestTimeout : timeout;
}

std::string IniGetStr(const IniFile& file, std::string_view section, std::string_view key, std::string_view fallback)
{
    return file.value(section, key).value_or(std::string(fallback)).substr(0, LongestText);
}

std::filesystem::path IniGetPath(const IniFile& file, std::string_view section, std::string_view key,
                                 const std::filesystem::path& fallback)
{
    return file.value(section, key).value_or(fallback.native());
}

StoredRect IniGetRect(const IniFile& file, std::string_view section, std::string_view prefix)
{
    StoredRect rect;
    for (const auto& [ending, field] : RectKeys)
        rect.*field = IniGetSng(file, section, std::string(prefix).append(ending), -1);
    rect.Left = std::max(rect.Left, -1.0F);
    return rect;
}

void IniPutBool(IniFile& file, std::string_view section, std::string_view key, bool value)
{
    IniPutLong(file, section, key, value ? 1 : 0);
}

void IniPutInt(IniFile& file, std::string_view section, std::string_view key, int value)
{
    IniPutLong(file, section, key, value);
}

void IniPutLong(IniFile& file, std::string_view section, std::string_view key, int value)
{
    file.setValue(section, key, std::to_string(value));
}

void IniPutSng(IniFile& file, std::string_view section, std::string_view key, float value)
{
    file.setValue(section, key, DecimalText(value, SingleDigits));
}

void IniPutDbl(IniFile& file, std::string_view section, std::string_view key, double value)
{
    file.setValue(section, key, DecimalText(value, DoubleDigits));
}

void IniPutColor(IniFile& file, std::string_view section, std::string_view key, Color value)
{
    IniPutLong(file, section, key, static_cast<std::int32_t>(value));
}

void IniPutStr(IniFile& file, std::string_view section, std::string_view key, std::string_view value)
{
    file.setValue(section, key, StrTrim(value));
}

void IniPutPath(IniFile& file, std::string_view section, std::string_view key, const std::filesystem::path& value)
{
    IniPutStr(file, section, key, value.native());
}

void IniPutRect(IniFile& file, std::string_view section, std::string_view prefix, const StoredRect& rect)
{
    for (const auto& [ending, field] : RectKeys)
        IniPutSng(file, section, std::string(prefix).append(ending), rect.*field);
}

char IniDecimalSep()
{
    return platform::regionalSettings().decimalSeparator;
}

char IniThousandSep()
{
    return platform::regionalSettings().thousandsSeparator;
}

char IniListSep()
{
    return platform::regionalSettings().listSeparator;
}

char IniTimeSep()
{
    return platform::regionalSettings().timeSeparator;
}

platform::DateOrder IniDateOrder()
{
    return platform::regionalSettings().dateOrder;
}

bool LocIsMetric()
{
    return platform::regionalSettings().metric;
}

std::string IniDefaultPrinter()
{
    return platform::fromScreen(QPrinterInfo::defaultPrinterName().trimmed());
}
