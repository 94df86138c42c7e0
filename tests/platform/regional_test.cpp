/*
 * Sets one default locale after another and checks the separators, date order, measuring system
 * and texts that the platform code derives from it. The default belongs to the whole process, so
 * it must be set before each query.
 */
#include "platform/regional.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using platform::DateOrder;

TEST(Regional, FollowsTheLocale)
{
    const struct {
        const char* locale;
        // The decimal, thousands, list and time separators, in this order. The list separator is a
        // semicolon where the comma marks decimals, and \xA0 is a no-break space.
        std::string separators;
        DateOrder order;
        bool metric;
        const char* date;
        const char* time;
    } regions[] = {
        {"en_US", ".,,:", DateOrder::MonthDayYear, false, "3/7/2024", "12:05:09 AM"},
        {"en_GB", ".,,:", DateOrder::DayMonthYear, true, "07/03/2024", "00:05:09"},
        {"de_DE", ",.;:", DateOrder::DayMonthYear, true, "07.03.2024", "00:05:09"},
        {"fr_FR", ",\xA0;:", DateOrder::DayMonthYear, true, "07/03/2024", "00:05:09"},
        {"sv_SE", ",\xA0;:", DateOrder::YearMonthDay, true, "2024-03-07", "00:05:09"},
        {"C", ".,,:", DateOrder::MonthDayYear, true, "3/7/2024", "12:05:09 AM"},
    };
    for (const auto& region : regions) {
        SCOPED_TRACE(region.locale);
        QLocale::setDefault(QLocale(region.locale));
        const auto found = platform::regionalSettings();
        EXPECT_EQ(
            std::string({found.decimalSeparator, found.thousandsSeparator, found.listSeparator, found.timeSeparator}),
            region.separators);
        EXPECT_EQ(found.dateOrder, region.order);
        EXPECT_EQ(found.metric, region.metric);
        EXPECT_EQ(platform::shortDateText({2024, 3, 7}), region.date);
        EXPECT_EQ(platform::longTimeText({0, 5, 9}), region.time);
    }
    // The last region is still the default here, and it uses the 12-hour clock.
    EXPECT_EQ(platform::longTimeText({13, 0, 0}), "1:00:00 PM");
}

}  // namespace
