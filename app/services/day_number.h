// The present time as a day number: days since 30 December 1899, with the time of day as the fraction.
#pragma once

double DayNumberNow();
