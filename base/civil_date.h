// Proleptic Gregorian dates and day numbers, in plain arithmetic that no host
// time zone touches; any year.
#pragma once

#include <cstdint>

// Days since 1970-01-01 of year-month-day (month 1..12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);
// The date of a day number.
void CivilFromDays(int64_t z, int64_t* y, int64_t* m, int64_t* d);
