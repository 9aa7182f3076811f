// The layout of a TAVRIK telemetry frame, written once for the decoder, the
// capture generator and the tests: the marker that tells a telemetry frame
// from any other record, the length that holds every field, and the rule
// by which a field is read (un-escaped bytes counted from 0, every field
// unsigned big-endian). Where each field lies is in its row of the field
// table (field_table.h).
#ifndef TAVRIK_DECODER_FRAMES_TELEMETRY_FRAME_H_
#define TAVRIK_DECODER_FRAMES_TELEMETRY_FRAME_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "decoder/capture/record_kinds.h"

namespace tavrik {

struct FieldLocation {
  std::size_t first_byte;
  std::size_t width;
};

// A frame this long holds every field in its own bytes.
inline constexpr std::size_t kFullTelemetryFrameSize = 52;

// The field reading rule: the big-endian value of the bytes of `field` that
// lie inside `frame`, so that a field cut short by the end of the frame is
// read from the bytes there are; nothing when none of its bytes is inside.
inline std::optional<std::uint64_t> HexFieldValue(std::span<const std::uint8_t> frame,
                                                  FieldLocation field) {
  if (field.first_byte >= frame.size()) return std::nullopt;
  const std::size_t end = field.first_byte + field.width < frame.size()
                              ? field.first_byte + field.width
                              : frame.size();
  std::uint64_t value = 0;
  for (std::size_t i = field.first_byte; i < end; ++i) value = value << 8 | frame[i];
  return value;
}

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_TELEMETRY_FRAME_H_
