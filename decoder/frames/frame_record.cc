/*
 * Derives millisecond times from telemetry fields: on-board seconds and milliseconds combined,
 * then their difference from the reception time.
 */
#include "decoder/frames/frame_record.h"

namespace tavrik {

std::optional<std::int64_t> OnboardMilliseconds(const TelemetryValues& values) {
  const std::optional<std::uint64_t>& seconds = values[TelemetryField::kOnboardTime];
  const std::optional<std::uint64_t>& milliseconds = values[TelemetryField::kMilliseconds];
  if (!seconds || !milliseconds) return std::nullopt;
  // Seconds 2 and milliseconds 123 give 2123.
  return static_cast<std::int64_t>(*seconds * 1000 + *milliseconds);
}

std::optional<std::int64_t> ClockOffsetMilliseconds(const TelemetryValues& values,
                                                    const ReceptionTime& reception) {
  const std::optional<std::int64_t> onboard = OnboardMilliseconds(values);
  const std::optional<std::int64_t> received = reception.UtcMilliseconds();
  if (!onboard || !received) return std::nullopt;
  // A positive result means the on-board clock is ahead of reception.
  return *onboard - *received;
}

}  // namespace tavrik
