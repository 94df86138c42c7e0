/*
 * Derives separators, date order and padding from the short formats of the user's locale, and
 * writes dates and times with them. region keeps the description of the current default locale,
 * and the public functions draw on it. Separators are reduced to a single byte each, with a
 * fallback where that fails.
 */
#include "platform/regional.h"

#include "platform/code_page.h"
#include "platform/numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace platform {
namespace {

constexpr char NoBreakSpace = '\xA0';

struct Region {
    QLocale locale;
    RegionalSettings settings;
    bool paddedDay = false;
    bool paddedMonth = false;
    bool paddedHour = false;
    bool twelveHours = false;
};

char singleByte(const QString& separator, char fallback)
{
    if (separator.isEmpty())
        return fallback;
    // Some locales, such as French, group digits with a narrow no-break space that has no
    // single-byte form, so every kind of space becomes the plain no-break one.
    if (separator[0].isSpace())
        return NoBreakSpace;
    const char converted = fromScreen(separator.first(1))[0];
    // A question mark is taken as the sign of a character that could not be converted.
    return converted == '?' ? fallback : converted;
}

/// What stands behind the first field of a date or time format.
char fieldSeparator(const QString& format, char fallback)
{
    // In "dd.MM.yyyy" the first match is the second d with the point behind it. Without a match
    // the capture is empty, and singleByte gives the fallback.
    static const QRegularExpression pattern("[dMyhH]([-./:])");
    return singleByte(pattern.match(format).captured(1), fallback);
}

DateOrder dateOrderOf(const QString& format)
{
    // The order follows from where the letters first occur: in "M/d/yy" M is at 0, d at 2 and y at
    // 4, so the month comes first, then the day.
    if (format.indexOf('y') < format.indexOf('M'))
        return DateOrder::YearMonthDay;
    return format.indexOf('d') < format.indexOf('M') ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

Region describe(const QLocale& user)
{
    // The C locale writes months by name, and so has no order and separator to go by.
    const QLocale locale = user.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : user;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    // An a in this format, as in "h:mm AP", marks the twelve-hour clock.
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    // With a decimal comma, the list separator becomes a semicolon and the fallback for thousands
    // a point, so neither collides with it.
    const char decimal = singleByte(locale.decimalPoint(), '.');
    // The user's own locale is stored even when another was described, because region compares it
    // with the default. Otherwise each call under the C locale would describe it anew.
    return {.locale = user,
            .settings = {.decimalSeparator = decimal,
                         .thousandsSeparator = singleByte(locale.groupSeparator(), decimal == ',' ? '.' : ','),
                         .listSeparator = decimal == ',' ? ';' : ',',
                         .timeSeparator = fieldSeparator(time, ':'),
                         .dateSeparator = fieldSeparator(date, '/'),
                         .dateOrder = dateOrderOf(date),
                         .metric = user.measurementSystem() != QLocale::ImperialUSSystem},
            .paddedDay = date.contains("dd"),
            .paddedMonth = date.contains("MM"),
            .paddedHour = time.contains("hh", Qt::CaseInsensitive),
            .twelveHours = time.contains('a', Qt::CaseInsensitive)};
}

const Region& region()
{
    static std::optional<Region> known;
    // A default-constructed QLocale is the current default, so a change of it is noticed at the
    // next call. That call overwrites the settings behind references returned earlier.
    if (const QLocale locale; !known || known->locale != locale)
        known = describe(locale);
    return *known;
}

std::string joined(const std::string& first, const std::string& second, const std::string& third, char separator)
{
    return first + separator + second + separator + third;
}

}  // namespace

RegionalSettings regionalSettings()
{
    return region().settings;
}

std::string shortDateText(QDate date)
{
    if (!date.isValid())
        return {};
    const Region& user = region();
    const std::string day = formatPadded(date.day(), user.paddedDay ? 2 : 1);
    const std::string month = formatPadded(date.month(), user.paddedMonth ? 2 : 1);
    // The year has four digits even where the locale's short format shows two.
    const std::string year = formatPadded(date.year(), 4);
    const char separator = user.settings.dateSeparator;
    switch (user.settings.dateOrder) {
    case DateOrder::DayMonthYear:
        return joined(day, month, year, separator);
    case DateOrder::YearMonthDay:
        return joined(year, month, day, separator);
    case DateOrder::MonthDayYear:
        break;
    }
    return joined(month, day, year, separator);
}

std::string longTimeText(QTime time)
{
    if (!time.isValid())
        return {};
    const Region& user = region();
    // Midnight gives (0 + 11) % 12 + 1 = 12, noon also gives 12, and 13 gives 1.
    const int hour = user.twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour();
    const std::string text = joined(formatPadded(hour, user.paddedHour ? 2 : 1), formatPadded(time.minute(), 2),
                                    formatPadded(time.second(), 2), user.settings.timeSeparator);
    // The half of the day comes from the original hour, as the converted one is 12 at both noon
    // and midnight.
    return user.twelveHours ? text + (time.hour() < 12 ? " AM" : " PM") : text;
}

}  // namespace platform
