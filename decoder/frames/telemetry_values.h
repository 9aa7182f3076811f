// TelemetryValues: the fields of one telemetry frame (the rows of the field
// table) as raw unsigned values, decoded once from the frame's un-escaped
// bytes. Every text of them (the window's slots, the command line's forms,
// the frames table) is formatted from these values; no other code reads
// field bytes.
#ifndef TAVRIK_DECODER_FRAMES_TELEMETRY_VALUES_H_
#define TAVRIK_DECODER_FRAMES_TELEMETRY_VALUES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "decoder/frames/field_table.h"

namespace tavrik {

struct TelemetryValues {
  // Indexed by TelemetryField; nothing for a field with none of its bytes
  // inside the frame.
  std::array<std::optional<std::uint64_t>, kTelemetryFieldCount> raw;

  const std::optional<std::uint64_t>& operator[](TelemetryField field) const {
    return raw[static_cast<std::size_t>(field)];
  }
  // True when every field has a value.
  bool Complete() const;
  bool operator==(const TelemetryValues&) const = default;
};

// Reads the fields of an un-escaped telemetry frame by the field reading
// rule.
TelemetryValues DecodeTelemetry(std::span<const std::uint8_t> frame);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_TELEMETRY_VALUES_H_
