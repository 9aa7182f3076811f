// The reception time of a frame, read from a timestamp record of the
// capture in either of its two forms:
//   numeric: exactly 8 bytes, a big-endian count of milliseconds since
//            1970-01-01 UTC of which only the low 48 bits are read;
//   text:    at least 27 bytes whose bytes 24 to 26 are "UTC"; bytes 0 to
//            26 are the reception time as Windows-1252 text.
// Any other record gives no reception time.
#ifndef TAVRIK_DECODER_FRAMES_RECEPTION_TIME_H_
#define TAVRIK_DECODER_FRAMES_RECEPTION_TIME_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "decoder/capture/record_kinds.h"

namespace tavrik {

struct ReceptionTime {
  enum class Kind : std::uint8_t { kNone, kNumeric, kText };
  Kind kind = Kind::kNone;
  std::uint64_t milliseconds = 0;                // kNumeric: since 1970-01-01 UTC
  std::array<std::uint8_t, kTextTimestampSize> text{};  // kText: Windows-1252

  bool Known() const { return kind != Kind::kNone; }

  // kText: the 27 characters as UTF-8.
  std::string TextUtf8() const;

  // The moment in milliseconds since 1970-01-01 UTC (negative before it):
  // a numeric record's value, or a text record's when its text reads as a
  // UTC date and time ("YYYY-MM-DD HH:MM:SS.mmm UTC", a "T" allowed for the
  // space, any year from 0000); nothing otherwise.
  std::optional<std::int64_t> UtcMilliseconds() const;

  bool operator==(const ReceptionTime&) const = default;
};

ReceptionTime ReadReceptionTime(std::span<const std::uint8_t> record);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_RECEPTION_TIME_H_
