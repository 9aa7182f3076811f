/*
 * Fills one optional raw value per telemetry field from a frame, each read at that field's entry
 * in kFieldLocations; Complete checks that none is empty.
 */
#include "telemetry_values.h"

namespace tavrik {

bool TelemetryValues::Complete() const {
  for (const std::optional<std::uint64_t>& value : raw) {
    // A single missing field makes the whole set incomplete.
    if (!value) return false;
  }
  return true;
}

TelemetryValues DecodeTelemetry(std::span<const std::uint8_t> frame) {
  TelemetryValues values;
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    values.raw[i] = HexFieldValue(frame, kFieldLocations[i]);
  }
  return values;
}

}  // namespace tavrik
