/*
 * Turns an un-escaped telemetry frame into one optional raw value for each field-table row. A
 * frame long enough for every field takes a fast loop; a shorter one goes through HexFieldValue,
 * which reads cut fields partly and leaves absent ones empty.
 */
#include "decoder/frames/telemetry_values.h"

namespace tavrik {

// False as soon as one field has no bytes inside the frame.
bool TelemetryValues::Complete() const {
  for (const std::optional<std::uint64_t>& value : raw) {
    if (!value) return false;
  }
  return true;
}

TelemetryValues DecodeTelemetry(std::span<const std::uint8_t> frame) {
  TelemetryValues values;
  // At kFullTelemetryFrameSize bytes or more, every field's bytes are known to be inside, so no
  // bounds checks are needed.
  if (frame.size() >= kFullTelemetryFrameSize) {
    // Every field whole: the common case, read without the rule's checks.
    for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
      std::uint64_t value = 0;
      const FieldLocation bytes = kFieldTable[i].bytes;
      for (std::size_t b = 0; b < bytes.width; ++b) {
        value = value << 8 | frame[bytes.first_byte + b];
      }
      values.raw[i] = value;
    }
    return values;
  }
  // A short frame: each field is read by the rule, which is partial or empty at the end of the
  // frame.
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    values.raw[i] = HexFieldValue(frame, kFieldTable[i].bytes);
  }
  return values;
}

}  // namespace tavrik
