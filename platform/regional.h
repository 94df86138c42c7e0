// How the user writes numbers, dates and times. It follows `QLocale()`, so a test chooses a region with
// `QLocale::setDefault`.
#pragma once

#include <QDate>
#include <QTime>

#include <string>

namespace platform {

enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

/// The separators are Windows-1252 characters.
struct RegionalSettings {
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
    char listSeparator = ';';  ///< never the decimal separator
    char timeSeparator = ':';
    char dateSeparator = '/';
    DateOrder dateOrder = DateOrder::MonthDayYear;
    bool metric = true;
};

RegionalSettings regionalSettings();

/// "31.12.2024": digits only, and the year in full. Empty for an invalid date.
std::string shortDateText(QDate date);

/// With seconds, and without a time zone.
std::string longTimeText(QTime time);

}  // namespace platform
