/*
 * Lays out telemetry frames and appends capture records to one growing byte vector, `bytes_`.
 * TelemetryFrameBytes builds the un-escaped frame from the field table, and Telemetry passes that
 * frame to DataRecord. Each record method hands `bytes_` to the matching Append function of the
 * decoder's capture records. Each method returns the builder, so calls chain, and the records
 * follow each other in call order. WriteTo finally dumps the accumulated bytes to a file.
 */
#include "capture/capture_builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "decoder/frames/field_table.h"

namespace tavrik::capture {
namespace {

// Writes `value` big-endian into the `width` bytes the field table gives for `field`; bits above
// the width are dropped. For example, width 2 and value 300 (0x012C) give frame[first_byte] = 0x01
// and frame[first_byte + 1] = 0x2C.
void PutField(std::vector<std::uint8_t>& frame, TelemetryField field, std::uint64_t value) {
  const FieldLocation bytes = RowOf(field).bytes;
  for (std::size_t i = 0; i < bytes.width; ++i) {
    frame[bytes.first_byte + i] = static_cast<std::uint8_t>(value >> (8 * (bytes.width - 1 - i)));
  }
}

}  // namespace

std::vector<std::uint8_t> TelemetryFrameBytes(const TelemetryFields& fields, std::uint8_t filler) {
  std::vector<std::uint8_t> frame(kTelemetryFrameSize, filler);
  // Bytes 0-3 are zeroed whatever the filler is, so the filler shows only in bytes that neither
  // the header, the marker nor a field claims.
  std::fill_n(frame.begin(), kTelemetryMarkerOffset, 0x00);
  std::copy(std::begin(TELEMETRY_MARKER), std::end(TELEMETRY_MARKER),
            frame.begin() + kTelemetryMarkerOffset);
  // The fields overwrite filler bytes; any byte no field covers keeps `filler`.
  PutField(frame, TelemetryField::kMilliseconds, fields.milliseconds);
  PutField(frame, TelemetryField::kOnboardTime, fields.onboard_time);
  PutField(frame, TelemetryField::kSolarCurrent, fields.solar_current);
  PutField(frame, TelemetryField::kSystemCurrent, fields.system_current);
  PutField(frame, TelemetryField::kBatteryVoltage, fields.battery_voltage);
  PutField(frame, TelemetryField::kPaTemperature, fields.pa_temperature);
  return frame;
}

CaptureBuilder& CaptureBuilder::DataRecord(std::span<const std::uint8_t> unescaped,
                                           std::uint8_t command) {
  AppendDataRecord(unescaped, command, bytes_);
  return *this;
}

CaptureBuilder& CaptureBuilder::Telemetry(const TelemetryFields& fields, std::uint8_t filler) {
  return DataRecord(TelemetryFrameBytes(fields, filler));
}

CaptureBuilder& CaptureBuilder::NumericTimestamp(std::uint64_t milliseconds) {
  AppendNumericTimestampRecord(milliseconds, bytes_);
  return *this;
}

CaptureBuilder& CaptureBuilder::TextTimestamp(std::string_view text27) {
  AppendTextTimestampRecord(text27, bytes_);
  return *this;
}

CaptureBuilder& CaptureBuilder::Raw(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

void CaptureBuilder::WriteTo(const std::filesystem::path& path) const {
  // A failed open leaves the stream failed, so the write does nothing. The single check after
  // close() therefore catches open, write and flush failures alike.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes_.data()),
             static_cast<std::streamsize>(bytes_.size()));
  file.close();
  if (!file) {
    throw std::runtime_error("cannot write capture file " + path.string());
  }
}

}  // namespace tavrik::capture
