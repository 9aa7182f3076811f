// Unix time and the proleptic Gregorian calendar, every day counting 86400
// seconds and no time zone applied (the days-to-civil and civil-to-days
// algorithms of H. Hinnant), before 1970 as after, and ISO 8601 UTC texts
// written straight into a caller's buffer, for output of millions of
// frames.
#ifndef TAVRIK_DECODER_FRAMES_CIVIL_TIME_H_
#define TAVRIK_DECODER_FRAMES_CIVIL_TIME_H_

#include <cstdint>

namespace tavrik {

inline constexpr std::uint64_t kSecondsPerDay = 86400;

struct CivilDate {
  std::int64_t year;
  unsigned month;  // 1 to 12
  unsigned day;    // 1 to 31
};

CivilDate CivilFromDays(std::int64_t days_since_epoch);
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
unsigned DaysInMonth(std::int64_t year, unsigned month);

// The longest text WriteIsoUtc writes.
inline constexpr int kIsoUtcMaxSize = 32;

// `seconds` after the epoch (before it when negative) as
// "YYYY-MM-DDTHH:MM:SSZ", or with `milliseconds` (0 to 999) as
// "YYYY-MM-DDTHH:MM:SS.mmmZ" when `with_milliseconds`. `out` must have
// room for kIsoUtcMaxSize characters; returns the end of what was written.
char* WriteIsoUtc(std::int64_t seconds, unsigned milliseconds, bool with_milliseconds, char* out);

// `milliseconds` after the epoch (before it when negative) as
// "YYYY-MM-DDTHH:MM:SS.mmmZ": -1 is 1969-12-31T23:59:59.999Z.
char* WriteIsoUtcMilliseconds(std::int64_t milliseconds, char* out);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_CIVIL_TIME_H_
