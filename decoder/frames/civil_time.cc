/*
 * Converts between day counts since 1970-01-01 and proleptic Gregorian dates, and writes ISO 8601
 * UTC text for counts of seconds or milliseconds. WriteIsoUtc floors the count to a day and a
 * second of that day. It takes the date text from WriteIsoDate, which is built on CivilFromDays,
 * through a two-day cache kept per thread, then appends the time. WriteIsoUtcMilliseconds floors
 * to whole seconds first, so a negative count lands on the earlier second.
 */
#include "decoder/frames/civil_time.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace tavrik {
namespace {

constexpr auto kDaySeconds = static_cast<std::int64_t>(kSecondsPerDay);

// `value` divided by `divisor` (positive), rounded toward minus infinity.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  // C++ division truncates toward zero, so one is subtracted when the remainder is negative:
  // FloorDivide(-1, 86400) is 0 - 1 = -1, putting the second before the epoch on day -1.
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

char* TwoDigits(unsigned value, char* out) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

}  // namespace

CivilDate CivilFromDays(std::int64_t days) {
  // Moves day 0 to a 1 March so that each leap day ends its year. Tracing 1970-01-01: z 719468,
  // era 4, day_of_era 135080, year_of_era 369, day_of_year 306, month_from_march 10, giving month
  // 1, day 1 and year 369 + 1600 + 1 = 1970.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const auto month =
      static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // January and February belong to the next calendar year, because the year counted from March
  // began in the one before.
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // January and February count as months 10 and 11 of the previous year, the reverse of
  // CivilFromDays.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

// "YYYY-MM-DDT" of a day; returns the end of what was written.
char* WriteIsoDate(std::int64_t day, char* out) {
  const CivilDate date = CivilFromDays(day);
  // Four-digit years are written as two digit pairs. Any other year, such as 10889 or a negative
  // one, goes through to_chars without padding.
  if (date.year >= 1000 && date.year <= 9999) {
    const auto year = static_cast<unsigned>(date.year);
    out = TwoDigits(year / 100, out);
    out = TwoDigits(year % 100, out);
  } else {
    out = std::to_chars(out, out + 12, date.year).ptr;
  }
  *out++ = '-';
  out = TwoDigits(date.month, out);
  *out++ = '-';
  out = TwoDigits(date.day, out);
  *out++ = 'T';
  return out;
}

char* WriteIsoUtc(std::int64_t seconds, unsigned milliseconds, bool with_milliseconds,
                  char* out) {
  // The frames of a capture come from a few days, and a row's reception
  // and on-board times may lie on two of them: the dates of the last two
  // days are written again rather than worked out again.
  struct CachedDate {
    std::int64_t day = std::numeric_limits<std::int64_t>::min();
    char text[kIsoUtcMaxSize];
    std::size_t size = 0;
  };
  thread_local CachedDate cache[2];
  thread_local std::size_t older = 0;
  const std::int64_t day = FloorDivide(seconds, kDaySeconds);
  // A day found in either slot is reused; otherwise the slot marked older is overwritten. Marking
  // the other slot as older afterwards keeps the two most recently used days.
  std::size_t slot = cache[0].day == day ? 0 : cache[1].day == day ? 1 : older;
  CachedDate& date_text = cache[slot];
  if (date_text.day != day) {
    date_text.size = static_cast<std::size_t>(WriteIsoDate(day, date_text.text) - date_text.text);
    date_text.day = day;
  }
  older = slot ^ 1;
  CachedDate* const date = &date_text;
  std::memcpy(out, date->text, date->size);
  out += date->size;
  // Because the day was floored, this lies in 0 to 86399 even for negative seconds.
  const auto second_of_day = static_cast<unsigned>(seconds - day * kDaySeconds);
  out = TwoDigits(second_of_day / 3600, out);
  *out++ = ':';
  out = TwoDigits(second_of_day / 60 % 60, out);
  *out++ = ':';
  out = TwoDigits(second_of_day % 60, out);
  if (with_milliseconds) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + milliseconds / 100);
    out = TwoDigits(milliseconds % 100, out);
  }
  *out++ = 'Z';
  return out;
}

char* WriteIsoUtcMilliseconds(std::int64_t milliseconds, char* out) {
  const std::int64_t seconds = FloorDivide(milliseconds, 1000);
  // For example, -1 ms gives seconds -1 and milliseconds 999.
  return WriteIsoUtc(seconds, static_cast<unsigned>(milliseconds - seconds * 1000), true, out);
}

}  // namespace tavrik
