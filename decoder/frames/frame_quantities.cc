/*
 * Turns a frame's raw telemetry fields into the plotted quantities in their units. Each named
 * quantity scales one field, and the clock offset converts the record's millisecond offset to
 * seconds.
 */
#include "decoder/frames/frame_quantities.h"

namespace tavrik {
namespace {

// A field that cannot be read stays missing rather than becoming 0.
std::optional<double> Scaled(const std::optional<std::uint64_t>& raw, double unit) {
  if (!raw) return std::nullopt;
  // A raw battery voltage of 5 with unit 0.001 gives 0.005 V.
  return static_cast<double>(*raw) * unit;
}

}  // namespace

std::optional<double> QuantityValue(const FrameRecord& record, FrameQuantity quantity) {
  const TelemetryValues& values = record.values;
  switch (quantity) {
    case FrameQuantity::kBatteryVoltage:
      return Scaled(values[TelemetryField::kBatteryVoltage], 0.001);
    case FrameQuantity::kSystemCurrent:
      return Scaled(values[TelemetryField::kSystemCurrent], 1);
    case FrameQuantity::kSolarCurrent:
      return Scaled(values[TelemetryField::kSolarCurrent], 1);
    case FrameQuantity::kPaTemperature:
      return Scaled(values[TelemetryField::kPaTemperature], 0.1);
    case FrameQuantity::kClockOffset:
      if (const std::optional<std::int64_t> offset =
              ClockOffsetMilliseconds(values, record.reception)) {
        // An offset of -828736 ms gives -828.736 s.
        return static_cast<double>(*offset) / 1000;
      }
      return std::nullopt;
  }
  // A quantity place with no name in the switch has no value.
  return std::nullopt;
}

}  // namespace tavrik
