#include "app/services/day_number.h"

#include "platform/clock.h"

double DayNumberNow()
{
    constexpr double MillisecondsPerDay = 24 * 60 * 60 * 1000;
    const QDateTime now = platform::Clock::localTime();
    return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
           now.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}
