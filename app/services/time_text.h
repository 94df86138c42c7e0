// Durations, dates and times as texts. A day number counts days since 30 December 1899, with the time as its fraction.
#pragma once

#include "app/services/number_text.h"
#include "texts/units.h"

#include <optional>
#include <string>
#include <string_view>

struct TimeUnit {
    TextId Word;
    double Seconds;
};

/// From the largest down.
inline constexpr TimeUnit TimeUnits[] = {{Text::UnitWeeks, 604800},
                                         {Text::UnitDays, 86400},
                                         {Text::UnitHours, 3600},
                                         {Text::UnitMinutes, 60},
                                         {Text::UnitSeconds, 1}};

/// The seconds of "[-]h:mm:ss[.f]", written with the user's separators.
std::optional<double> StrParseTime(std::string_view text);

enum class DurationForm {
    Clock,  ///< "01:30:00", without a unit
    Units,  ///< a count of the largest unit, from seconds to weeks, that leaves no rest
};

/// Down to the digit of 10^`resolutionExponent`. Question marks stand for more than 99999 hours.
ValueText StrFormatDuration(double seconds, DurationForm form, int resolutionExponent);

enum class DateGuess { Regional = 0, DayFirst = 1, MonthFirst = 2 };

/// The day number of a date of three numbers. Fields are swapped when the guessed order cannot be right. 0 when the
/// texts are no date.
double StrParseDateTime(std::string_view date, std::string_view time, DateGuess order);

std::string FmtShortDate(double dayNumber);
std::string FmtLongTime(double dayNumber);

/// Fills in the placeholders for name, date and time of a window title. A day number of 0, or above 100000, is no date.
std::string TtlExpandTemplate(std::string_view titleTemplate, std::string_view name, double dayNumber);
