#include "app/services/time_text.h"

#include "app/services/general.h"
#include "app/services/language.h"
#include "app/services/settings.h"
#include "app/services/string_tools.h"
#include "kw47/gen.h"
#include "platform/numbers.h"
#include "texts/windows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;
constexpr double LongestDuration = 99999.0 * SecondsPerHour;
constexpr double LatestTitleDate = 100000;

bool AllDigits(std::string_view text)
{
    return std::ranges::all_of(text, IsDigitChar);
}

std::string ClockText(double magnitude, int decimals)
{
    // Rounding comes first, since it may carry into the minutes and the hours.
    const std::string rounded = StrFormatNumber(magnitude, decimals);
    const int whole = std::stoi(rounded);
    const char separator = IniTimeSep();
    return platform::formatPadded(whole / SecondsPerHour, 2) + separator +
           platform::formatPadded(whole % SecondsPerHour / SecondsPerMinute, 2) + separator +
           platform::formatPadded(whole % SecondsPerMinute, 2) + std::string(StrRightOfSep(rounded));
}

ValueText CountText(double magnitude, int decimals)
{
    const auto* unit = std::ranges::find_if(TimeUnits, [magnitude](const TimeUnit& candidate) {
        return candidate.Seconds == 1 || std::fmod(magnitude, candidate.Seconds) == 0;
    });
    return {StrFormatNumber(magnitude / unit->Seconds, decimals), LangStr(unit->Word)};
}

struct DateFields {
    int month;
    int day;
    int year;
};

DateFields Arranged(int first, int second, int third, DateGuess guess)
{
    using platform::DateOrder;
    const DateOrder order = guess == DateGuess::Regional   ? IniDateOrder()
                            : guess == DateGuess::DayFirst ? DateOrder::DayMonthYear
                                                           : DateOrder::MonthDayYear;
    DateFields date{first, second, third};
    if (order == DateOrder::DayMonthYear)
        date = {second, first, third};
    else if (order == DateOrder::YearMonthDay)
        date = {second, third, first};

    if (date.month > 12)
        std::swap(date.month, date.year);
    if (date.month > 12)
        std::swap(date.month, date.day);
    if (date.day > 31)
        std::swap(date.day, date.year);
    return date;
}

bool Exists(const DateFields& date)
{
    // Every year of two digits is a leap year exactly when it is so in this century.
    const int year = date.year < 100 ? date.year + 2000 : date.year;
    return InRangeLong(date.year, 0, 9999) && QDate::isValid(year, date.month, date.day);
}

/// To the nearest second. Before 1899 the fraction counts forwards as well.
QDateTime FromDayNumber(double dayNumber)
{
    if (!(std::abs(dayNumber) < 3E6))
        return {};
    double days = 0;
    const double fraction = std::abs(std::modf(dayNumber, &days));
    const QDateTime midnight(QDate(1899, 12, 30).addDays(std::llround(days)), QTime(0, 0), Qt::UTC);
    return midnight.addSecs(std::llround(fraction * 24 * SecondsPerHour));
}

}  // namespace

std::optional<double> StrParseTime(std::string_view text)
{
    text = StrTrim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    const auto fields = StrSplit(text, IniTimeSep());
    if (fields.size() != 3 || !AllDigits(fields[0]) || !AllDigits(fields[1]) || fields[2].empty())
        return std::nullopt;
    const auto secondsParts = StrSplit(fields[2], IniDecimalSep());
    if (secondsParts.size() > 2 || !std::ranges::all_of(secondsParts, AllDigits))
        return std::nullopt;

    const double minutes = StrLeadingNumber(fields[1]);
    const double seconds = StrToNumber(fields[2]).value_or(SecondsPerMinute);
    const double total = StrLeadingNumber(fields[0]) * SecondsPerHour + minutes * SecondsPerMinute + seconds;
    if (minutes >= 60 || seconds >= SecondsPerMinute || !std::isfinite(total))
        return std::nullopt;
    return negative ? -total : total;
}

ValueText StrFormatDuration(double seconds, DurationForm form, int resolutionExponent)
{
    const double magnitude = std::abs(seconds);
    const int decimals = platform::saturate(-std::int64_t{resolutionExponent});
    ValueText text;
    if (!(magnitude <= LongestDuration))
        text.Number = form == DurationForm::Units ? "??" : StrReplace("??:??:??", ":", std::string{IniTimeSep()});
    else if (form == DurationForm::Units)
        text = CountText(magnitude, decimals);
    else
        text.Number = ClockText(magnitude, decimals);

    if (DblLtRound(seconds, 0, resolutionExponent))
        text.Number.insert(0, 1, '-');
    return text;
}

double StrParseDateTime(std::string_view date, std::string_view time, DateGuess order)
{
    const auto separator = std::ranges::find_if_not(date, IsDigitChar);
    if (separator == date.end())
        return 0;
    const auto fields = StrSplit(date, *separator);
    if (fields.size() < 3)
        return 0;

    const auto number = [&fields](int index) { return platform::roundToInt(StrLeadingNumber(fields[index])); };
    const DateFields found = Arranged(number(0), number(1), number(2), order);
    if (!Exists(found))
        return 0;
    return GenStrToDate(std::to_string(found.year) + '/' + std::to_string(found.month) + '/' +
                            std::to_string(found.day),
                        std::string(time));
}

std::string FmtShortDate(double dayNumber)
{
    return platform::shortDateText(FromDayNumber(dayNumber).date());
}

std::string FmtLongTime(double dayNumber)
{
    return platform::longTimeText(FromDayNumber(dayNumber).time());
}

std::string TtlExpandTemplate(std::string_view titleTemplate, std::string_view name, double dayNumber)
{
    const bool dated = dayNumber != 0 && dayNumber <= LatestTitleDate;
    std::string title = StrReplace(titleTemplate, LangStr(Text::CaptionName), name);
    title = StrReplace(title, LangStr(Text::CaptionDate), dated ? FmtShortDate(dayNumber) : "");
    title = StrReplace(title, LangStr(Text::CaptionTime), dated ? FmtLongTime(dayNumber) : "");
    return dated ? title : std::string(StrTrimRight(title));
}
