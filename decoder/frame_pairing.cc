#include "frame_pairing.h"

#include "kiss.h"
#include "kiss_unescape.h"

namespace tavrik {

void FramePairing::Emit(FrameRecord& record) {
  if (record.reception.Known()) {
    last_known_ = record.reception;
    record.shown_reception = record.reception;
  } else {
    record.shown_reception = last_known_;
  }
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
    // Filled in place: a frame record is a few hundred bytes, and a capture
    // has millions of frames.
    const bool paired_now = !timestamps_ahead_.empty();
    FrameRecord& frame_record = paired_now ? paired_ : frames_waiting_.emplace_back();
    frame_record.number = ++frame_count_;
    frame_record.values = DecodeTelemetry(frame);
    if (paired_now) {
      frame_record.reception = timestamps_ahead_.front();
      timestamps_ahead_.pop_front();
      Emit(frame_record);
    }
  }
  if (record.command == kTimestampCommand) {
    if (frames_waiting_.empty()) {
      timestamps_ahead_.push_back(ReadReceptionTime(record.data));
    } else {
      FrameRecord& waiting = frames_waiting_.front();
      waiting.reception = ReadReceptionTime(record.data);
      Emit(waiting);
      frames_waiting_.pop_front();
    }
  }
}

void FramePairing::EndOfInput() {
  for (; !frames_waiting_.empty(); frames_waiting_.pop_front()) Emit(frames_waiting_.front());
  timestamps_ahead_.clear();
}

}  // namespace tavrik
