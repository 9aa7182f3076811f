#include "decoder/frames/frame_pairing.h"

#include "decoder/capture/kiss.h"
#include "decoder/capture/kiss_unescape.h"

namespace tavrik {

void FramePairing::Emit(FrameRecord& record) {
  if (record.reception.Known()) last_known_ = record.reception;
  record.shown_reception = last_known_;
  handler_.OnFrame(record);
}

void FramePairing::OnRecord(const KssRecord& record) {
  const bool timestamp = record.command == kTimestampCommand;
  if (record.telemetry) {
    // One pass, escapes or not: cheaper than looking for one first. The
    // buffer only ever grows, so it is not cleared for every frame.
    if (unescaped_.size() < record.data.size()) unescaped_.resize(record.data.size());
    const std::span<const std::uint8_t> frame(unescaped_.data(),
                                              KissUnescapeInto(record.data, unescaped_.data()));
    handler_.OnTelemetryFrame(frame);
    // Filled in place: a frame record is a few hundred bytes, and a capture
    // has millions of frames.
    FrameRecord& waiting = frames_waiting_.emplace_back();
    waiting.number = pairing_.Frames() + 1;
    waiting.values = DecodeTelemetry(frame);
  }
  if (timestamp) timestamps_ahead_.push_back({timestamps_++, ReadReceptionTime(record.data)});
  if (const auto pair = pairing_.OnRecord(record.telemetry, timestamp)) TakePair(*pair);
}

void FramePairing::TakePair(const TimestampPairing::Pair& pair) {
  // Timestamp records before the paired one that are still here belong to
  // other frames.
  while (timestamps_ahead_.front().index != pair.timestamp) timestamps_ahead_.pop_front();
  FrameRecord& record = frames_waiting_.front();
  record.reception = timestamps_ahead_.front().time;
  timestamps_ahead_.pop_front();
  Emit(record);
  frames_waiting_.pop_front();
}

void FramePairing::EndOfInput() {
  if (const auto pair = pairing_.EndOfInput()) TakePair(*pair);
  for (; !frames_waiting_.empty(); frames_waiting_.pop_front()) Emit(frames_waiting_.front());
  timestamps_ahead_.clear();
}

}  // namespace tavrik
