// FrameRecord: one telemetry frame as values, for whoever wants frames
// rather than the window's slots (the command line's forms, frame stores,
// the frames table, the plots).
#ifndef TAVRIK_DECODER_FRAMES_FRAME_RECORD_H_
#define TAVRIK_DECODER_FRAMES_FRAME_RECORD_H_

#include <cstdint>
#include <optional>

#include "decoder/frames/reception_time.h"
#include "decoder/frames/telemetry_values.h"

namespace tavrik {

struct FrameRecord {
  std::int32_t number = 0;  // from 1, in capture order
  // The reception time of the frame's own timestamp record
  // (TimestampPairing), the one the window shows for it; none when it has
  // no timestamp record of its own.
  ReceptionTime reception;
  TelemetryValues values;

  bool operator==(const FrameRecord&) const = default;
};

// The on-board time with its milliseconds, in milliseconds since the epoch;
// nothing unless both fields have a value.
std::optional<std::int64_t> OnboardMilliseconds(const TelemetryValues& values);

// How far the on-board clock is ahead of `reception`, in milliseconds:
// the on-board time with its milliseconds minus the reception time; nothing
// when either is missing.
std::optional<std::int64_t> ClockOffsetMilliseconds(const TelemetryValues& values,
                                                    const ReceptionTime& reception);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_RECORD_H_
