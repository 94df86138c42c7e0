#include "kw47/gen.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "platform/shield.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace {

constexpr int SecondsPerDay = 86400;
constexpr std::chrono::sys_days DayZero = std::chrono::year{1899} / 12 / 30;
constexpr double LastSecondOf9999 = 2958465.99999;

CalendarTime GenDayToParts(double dayNumber)
{
    // A whole second must not read as the one before it because its fraction of a day came out a little too small.
    constexpr double Tolerance = 0.001;
    const double day = dayNumber > 0 ? std::min(dayNumber, LastSecondOf9999) : 0;
    const double wholeDays = std::floor(day);
    const int seconds = static_cast<int>((day - wholeDays) * SecondsPerDay + Tolerance);

    const std::chrono::year_month_day date =
        DayZero + std::chrono::days(static_cast<int>(wholeDays) + seconds / SecondsPerDay);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            seconds % SecondsPerDay / 3600,
            seconds / 60 % 60,
            seconds % 60};
}

/// Runs of digits with one character of any kind between them. A missing number is 0.
template <std::size_t Count>
std::array<int, Count> numbersOf(std::string_view text)
{
    constexpr int Largest = 999'999;
    std::array<int, Count> numbers{};
    std::size_t index = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            numbers[index] = std::min(numbers[index] * 10 + (c - '0'), Largest);
        else if (++index == Count)
            break;
    }
    return numbers;
}

int fullYear(int year)
{
    constexpr int FirstOfLastCentury = 80;
    if (year >= 100)
        return year;
    return year + (year < FirstOfLastCentury ? 2000 : 1900);
}

std::string joined(int first, int second, int third, const std::string& separator)
{
    using platform::formatPadded;
    return formatPadded(first, 2) + separator + formatPadded(second, 2) + separator + formatPadded(third, 2);
}

}  // namespace

double CDTTD(int day, int month, int year, int hour, int minute, int second)
{
    // Years are counted from 1 March 1600, which puts the leap day last. A field out of range carries over; only
    // January and February belong to the year before, so that month 0 and below count back from the year's March.
    const bool beforeMarch = month == 1 || month == 2;
    const std::int64_t years = std::int64_t{year} - 1600 - (beforeMarch ? 1 : 0);
    const std::int64_t monthDays = ((beforeMarch ? 3672 : 0) + std::int64_t{month} * 306 - 913) / 10;
    constexpr int DaysToDayZero = 109512;
    const std::int64_t days = day + monthDays + years * 1461 / 4 + years / 400 - years / 100;
    return static_cast<double>(days - DaysToDayZero) + (hour * 3600.0 + minute * 60.0 + second) / SecondsPerDay;
}

double GenStrToDateC(std::string_view date, std::string_view time)
{
    const auto [year, month, day] = numbersOf<3>(date);
    const auto [hour, minute, second] = numbersOf<3>(time);
    return CDTTD(day, month, fullYear(year), hour, minute, second);
}

double GenStrToDate(std::string_view date, std::string_view time)
{
    return GenStrToDateC(date, time);
}

double GenPngStrToDateC(std::string_view text)
{
    const auto [day, month, year, hour, minute, second] = numbersOf<6>(text);
    return CDTTD(day, month, fullYear(year), hour, minute, second);
}

std::string GenDateShortDate(double day)
{
    const CalendarTime time = GenDayToParts(day);
    return joined(time.Month, time.Day, time.Year % 100, "/");
}

std::string GenDateLongTime(double day)
{
    const CalendarTime time = GenDayToParts(day);
    return joined(time.Hour, time.Minute, time.Second, ":");
}

std::string GenDate_HHMMSS(double day)
{
    const CalendarTime time = GenDayToParts(day);
    return joined(time.Hour, time.Minute, time.Second, "");
}

std::string GenDate_YYYYMMDD(double day)
{
    const CalendarTime time = GenDayToParts(day);
    return joined(time.Year, time.Month, time.Day, "");
}

int GenFileDateAndTime(const std::filesystem::path& path, CalendarTime& time)
{
    return platform::shielded(-1, [&] {
        const QDateTime changed = QFileInfo(platform::pathToScreen(path)).lastModified();
        if (!changed.isValid())
            return -1;
        const QDate date = changed.date();
        const QTime clock = changed.time();
        time = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
        return 0;
    });
}
