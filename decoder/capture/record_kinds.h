// What a record of a .kss capture is, as far as its bytes tell: a telemetry
// frame carries the beacon's marker at its stored data bytes 4 and 5,
// whatever its command byte; a timestamp record (command 0x09) comes in a
// numeric and a text form of fixed sizes.
#ifndef TAVRIK_DECODER_CAPTURE_RECORD_KINDS_H_
#define TAVRIK_DECODER_CAPTURE_RECORD_KINDS_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavrik {

inline constexpr std::uint8_t TELEMETRY_MARKER[2] = {0x16, 0x2A};
inline constexpr std::size_t kTelemetryMarkerOffset = 4;

// True when `stored` (a record's data as stored) carries the marker.
inline bool IsTelemetryRecord(std::span<const std::uint8_t> stored) {
  return stored.size() > kTelemetryMarkerOffset + 1 &&
         stored[kTelemetryMarkerOffset] == TELEMETRY_MARKER[0] &&
         stored[kTelemetryMarkerOffset + 1] == TELEMETRY_MARKER[1];
}

inline constexpr std::size_t kNumericTimestampSize = 8;
inline constexpr std::size_t kTextTimestampSize = 27;
// A numeric record is read by its low 48 bits: only a value below this
// reads back as it was written.
inline constexpr std::uint64_t kReadableTimestampLimit = std::uint64_t{1} << 48;

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_RECORD_KINDS_H_
