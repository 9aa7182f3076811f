#include "decoder/frames/frame_pairing.h"

#include "decoder/capture/kiss.h"
#include "decoder/capture/kiss_unescape.h"

namespace tavrik {

void FramePairing::OnRecord(const KssRecord& record) {
  const bool timestamp = record.command == kTimestampCommand;
  std::span<const std::uint8_t> frame;
  if (record.telemetry) {
    // One pass, escapes or not: cheaper than looking for one first. The
    // buffer only ever grows, so it is not cleared for every frame.
    if (unescaped_.size() < record.data.size()) unescaped_.resize(record.data.size());
    frame = {unescaped_.data(), KissUnescapeInto(record.data, unescaped_.data())};
    handler_.OnTelemetryFrame(frame);
  }
  const std::optional<TimestampPairing::Pair> pair = pairing_.OnRecord(record.telemetry, timestamp);
  if (pair && record.telemetry && frames_waiting_.empty()) {
    // This very frame, its timestamp record just settled: the common case,
    // handed on without waiting. Filled in place: a frame record is a few
    // hundred bytes, and a capture has millions of frames.
    paired_.number = pair->frame + 1;
    paired_.values = DecodeTelemetry(frame);
    paired_.reception = TakeTimestamp(pair->timestamp);
    handler_.OnFrame(paired_);
  } else {
    if (pair) TakePair(*pair);
    if (record.telemetry) {
      FrameRecord& waiting = frames_waiting_.emplace_back();
      waiting.number = pairing_.Frames();
      waiting.values = DecodeTelemetry(frame);
    }
  }
  // A timestamp record is never paired by the record that brings it.
  if (timestamp) timestamps_ahead_.push_back({timestamps_++, ReadReceptionTime(record.data)});
}

ReceptionTime FramePairing::TakeTimestamp(std::int32_t index) {
  // Timestamp records before the paired one that are still here belong to
  // other frames.
  while (timestamps_ahead_.front().index != index) timestamps_ahead_.pop_front();
  const ReceptionTime time = timestamps_ahead_.front().time;
  timestamps_ahead_.pop_front();
  return time;
}

void FramePairing::TakePair(const TimestampPairing::Pair& pair) {
  FrameRecord& record = frames_waiting_.front();
  record.reception = TakeTimestamp(pair.timestamp);
  handler_.OnFrame(record);
  frames_waiting_.pop_front();
}

void FramePairing::EndOfInput() {
  if (const auto pair = pairing_.EndOfInput()) TakePair(*pair);
  for (; !frames_waiting_.empty(); frames_waiting_.pop_front()) handler_.OnFrame(frames_waiting_.front());
  timestamps_ahead_.clear();
}

}  // namespace tavrik
