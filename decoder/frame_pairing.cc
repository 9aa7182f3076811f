#include "frame_pairing.h"

#include "kiss.h"
#include "kiss_unescape.h"

namespace tavrik {

void FramePairing::Emit(FrameRecord& record) {
  if (record.reception.Known()) last_known_ = record.reception;
  record.shown_reception = last_known_;
  sink_.OnFrame(record);
}

void FramePairing::OnRecord(const KssRecord& record) {
  if (record.telemetry) {
    // One pass, escapes or not: cheaper than looking for one first. The
    // buffer only ever grows, so it is not cleared for every frame.
    if (unescaped_.size() < record.data.size()) unescaped_.resize(record.data.size());
    const std::span<const std::uint8_t> frame(unescaped_.data(),
                                              KissUnescapeInto(record.data, unescaped_.data()));
    sink_.OnTelemetryFrame(frame);
    FrameRecord frame_record;
    frame_record.number = ++frame_count_;
    frame_record.values = DecodeTelemetry(frame);
    if (timestamps_ahead_.empty()) {
      frames_waiting_.push_back(frame_record);
    } else {
      frame_record.reception = timestamps_ahead_.front();
      timestamps_ahead_.pop_front();
      Emit(frame_record);
    }
  }
  if (record.command == kTimestampCommand) {
    const ReceptionTime time = ReadReceptionTime(record.data);
    if (frames_waiting_.empty()) {
      timestamps_ahead_.push_back(time);
    } else {
      FrameRecord& waiting = frames_waiting_.front();
      waiting.reception = time;
      Emit(waiting);
      frames_waiting_.pop_front();
    }
  }
}

void FramePairing::EndOfInput() {
  for (FrameRecord& waiting : frames_waiting_) Emit(waiting);
  frames_waiting_.clear();
  timestamps_ahead_.clear();
}

}  // namespace tavrik
