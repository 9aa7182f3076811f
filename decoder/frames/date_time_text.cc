/*
 * Turns unsigned Unix seconds into date-time text, either through strftime with patterns from the
 * user's LC_TIME locale or, for the ISO patterns, through WriteIsoUtc directly. CalendarTime fills
 * a std::tm from CivilFromDays, so no time-zone lookup takes part. AppendDateTimeText drops the
 * time part at exact midnight.
 */
#include "decoder/frames/date_time_text.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "decoder/frames/civil_time.h"

namespace tavrik {
namespace {

// The calendar fields of a Unix time.
std::tm CalendarTime(std::uint64_t seconds) {
  const auto days = static_cast<std::int64_t>(seconds / kSecondsPerDay);
  const auto second_of_day = static_cast<int>(seconds % kSecondsPerDay);
  const CivilDate date = CivilFromDays(days);
  static constexpr int kDaysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};
  const bool leap = DaysInMonth(date.year, 2) == 29;

  std::tm time{};
  time.tm_year = static_cast<int>(date.year - 1900);
  time.tm_mon = static_cast<int>(date.month - 1);
  time.tm_mday = static_cast<int>(date.day);
  time.tm_hour = second_of_day / 3600;
  time.tm_min = second_of_day / 60 % 60;
  time.tm_sec = second_of_day % 60;
  // Seconds are unsigned, so days is never negative and the remainder lies in 0 to 6.
  time.tm_wday = static_cast<int>((days + 4) % 7);  // 1970-01-01 was a Thursday
  // The leap day counts only from March on: 2000-03-01 gives 59 + 1 - 1 + 1 = 60.
  time.tm_yday = kDaysBeforeMonth[time.tm_mon] + time.tm_mday - 1 + (leap && date.month > 2 ? 1 : 0);
  return time;
}

}  // namespace

DateTimeFormat DateTimeFormat::Iso8601() { return {"%Y-%m-%d", "%H:%M:%S"}; }

DateTimeFormat DateTimeFormat::FromUserLocale() {
  const locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return Iso8601();
  const locale_t classic = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  // The std::string members copy the locale's texts before both locales are freed below.
  DateTimeFormat format{nl_langinfo_l(D_FMT, user), nl_langinfo_l(T_FMT, user)};
  const bool is_classic = classic != static_cast<locale_t>(0) &&
                          format.short_date == nl_langinfo_l(D_FMT, classic) &&
                          format.long_time == nl_langinfo_l(T_FMT, classic);
  if (classic != static_cast<locale_t>(0)) freelocale(classic);
  freelocale(user);
  // When the C locale cannot be created, is_classic is false and the user's formats are kept as
  // they are.
  return is_classic ? Iso8601() : format;
}

std::string FormatUnixTime(std::uint64_t seconds, const std::string& pattern) {
  if (pattern.empty()) return {};
  const std::tm time = CalendarTime(seconds);
  // strftime gives 0 both for a full buffer and for an empty result.
  for (std::size_t size = 64; size <= 4096; size *= 4) {
    std::vector<char> buffer(size);
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &time);
    if (length > 0) return std::string(buffer.data(), length);
  }
  return {};
}

void AppendDateTimeText(std::string& out, std::uint64_t seconds, const DateTimeFormat& format) {
  const bool midnight = seconds % kSecondsPerDay == 0;
  if (format.IsIso8601()) {
    // The C locale's form, written without strftime: the command line's
    // text form prints millions of these.
    char iso[kIsoUtcMaxSize];
    // end points at the "Z". The first "T" is the date's separator even for a five-digit year.
    const char* const end = WriteIsoUtc(seconds, 0, false, iso) - 1;  // without the "Z"
    char* const t = std::find(iso, iso + kIsoUtcMaxSize, 'T');
    *t = ' ';
    // At midnight only the date is kept, so 0 gives "1970-01-01".
    out.append(iso, static_cast<std::size_t>((midnight ? t : end) - iso));
    return;
  }
  out += FormatUnixTime(seconds, format.short_date);
  if (!midnight) {
    out += ' ';
    out += FormatUnixTime(seconds, format.long_time);
  }
}

std::string DateTimeText(std::uint64_t seconds, const DateTimeFormat& format) {
  std::string text;
  AppendDateTimeText(text, seconds, format);
  return text;
}

}  // namespace tavrik
