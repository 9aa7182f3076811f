/*
 * Reads a frame's reception time from a capture's timestamp record and turns it into a moment.
 * ReadReceptionTime tells the two record forms apart by size and by the "UTC" suffix, keeping
 * either the numeric milliseconds or the raw text bytes. UtcMilliseconds later parses that text,
 * checking the fixed positions of its separators and digits and the calendar ranges, and counts
 * milliseconds from 1970.
 */
#include "decoder/frames/reception_time.h"

#include <algorithm>

#include "decoder/frames/civil_time.h"
#include "decoder/frames/telemetry_frame.h"
#include "decoder/frames/windows_1252.h"

namespace tavrik {
namespace {

// Bytes 2 to 7 of the numeric record: 6 bytes, the low 48 bits, so bytes 0 and 1 never reach the
// value.
constexpr FieldLocation kMillisecondsSinceEpoch{2, 6};
constexpr std::uint8_t kUtcSuffix[3] = {'U', 'T', 'C'};

// A text record must be long enough to hold the whole timestamp, and its last three timestamp
// bytes must be "UTC"; anything after the timestamp is not looked at.
bool IsTextRecord(std::span<const std::uint8_t> record) {
  return record.size() >= kTextTimestampSize &&
         std::equal(std::begin(kUtcSuffix), std::end(kUtcSuffix),
                    record.begin() + kTextTimestampSize - 3);
}

// The value of the `count` decimal digits at `text[first]`, or nothing.
std::optional<std::uint64_t> Digits(std::span<const std::uint8_t> text, std::size_t first,
                                    std::size_t count) {
  std::uint64_t value = 0;
  // Callers keep first + count inside `text`. At most four digits are read, so `value` cannot
  // overflow.
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

// Converts every byte of `text` whatever the kind; for a non-text time those bytes are all zero,
// so the result is that many NUL characters.
std::string ReceptionTime::TextUtf8() const { return Windows1252ToUtf8(text); }

std::optional<std::int64_t> ReceptionTime::UtcMilliseconds() const {
  // 48 bits at most: well inside std::int64_t.
  if (kind == Kind::kNumeric) return static_cast<std::int64_t>(milliseconds);
  if (kind != Kind::kText) return std::nullopt;
  // YYYY-MM-DD HH:MM:SS.mmm UTC
  // 0123456789012345678901234
  const std::span<const std::uint8_t> t = text;
  // The positions follow the layout above; a mismatch rejects other orders, for example
  // "30/04/2022 11:00:00,000 UTC".
  const auto separators_match = [&t] {
    return t[4] == '-' && t[7] == '-' && (t[10] == ' ' || t[10] == 'T') && t[13] == ':' &&
           t[16] == ':' && t[19] == '.' && t[23] == ' ';
  };
  if (!separators_match()) return std::nullopt;
  const auto year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2),
             hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2),
             millisecond = Digits(t, 20, 3);
  if (!year || !month || !day || !hour || !minute || !second || !millisecond) return std::nullopt;
  // DaysInMonth rejects 29 February in a non-leap year. Seconds stop at 59, so a leap second "60"
  // gives nothing.
  if (*month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  const std::int64_t days = DaysFromCivil(static_cast<std::int64_t>(*year),
                                          static_cast<unsigned>(*month), static_cast<unsigned>(*day));
  const auto time_of_day =
      static_cast<std::int64_t>(((*hour * 60 + *minute) * 60 + *second) * 1000 + *millisecond);
  // For example, "2022-04-30 10:54:40.667" gives 19112 days and 39280667 ms of the day: 19112 *
  // 86400000 + 39280667 = 1651316080667.
  return days * 86'400'000 + time_of_day;
}

// A record of any other size without the suffix leaves kind kNone and the zeroed fields, so every
// unknown time compares equal.
ReceptionTime ReadReceptionTime(std::span<const std::uint8_t> record) {
  ReceptionTime time;
  if (record.size() == kNumericTimestampSize) {
    time.kind = ReceptionTime::Kind::kNumeric;
    // The dereference cannot fail because the field's first byte, 2, lies inside the exact-size
    // record.
    time.milliseconds = *HexFieldValue(record, kMillisecondsSinceEpoch);
  } else if (IsTextRecord(record)) {
    time.kind = ReceptionTime::Kind::kText;
    // Only the first kTextTimestampSize bytes are kept, so longer text is cut there.
    std::copy_n(record.begin(), kTextTimestampSize, time.text.begin());
  }
  return time;
}

}  // namespace tavrik
