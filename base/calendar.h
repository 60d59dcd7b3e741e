// Arithmetic on dates of the Gregorian calendar.
#pragma once

#include "efi/types.h"

namespace zentor {

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// 31 for a month that does not exist.
constexpr int DaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// 0 for Sunday to 6 for Saturday, whatever the fields hold.
constexpr unsigned GetDayOfWeek(const efi::Time& date) {
  // Counted from March, so that the leap day ends a year, and one 400-year cycle on, so that year 0 works.
  const unsigned year = date.year + 400 - (date.month < 3 ? 1 : 0);
  const unsigned month = (date.month + 9) % 12;
  return (year + year / 4 - year / 100 + year / 400 + (13 * month + 2) / 5 + date.day + 2) % 7;
}

}  // namespace zentor
