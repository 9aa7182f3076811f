#include "decoder/frames/timestamp_pairing.h"

namespace tavrik {

std::optional<TimestampPairing::Pair> TimestampPairing::OnRecord(bool telemetry, bool timestamp) {
  // One pair at most: a settled timestamp record pairs with a waiting frame
  // only when no paired record waits, and then this record's frame (if it
  // is one) still waits behind that frame.
  std::optional<Pair> pair;
  if (unsettled_) {
    if (telemetry || timestamp) {
      pair = Settle();
    } else {
      unsettled_.reset();  // the other frame's own
    }
  }
  if (telemetry) {
    ++frames_;
    if (!pair) pair = PairWaitingFrame();
  }
  if (timestamp) unsettled_ = timestamps_++;
  return pair;
}

std::optional<TimestampPairing::Pair> TimestampPairing::EndOfInput() {
  return unsettled_ ? Settle() : std::nullopt;
}

std::optional<TimestampPairing::Pair> TimestampPairing::Settle() {
  paired_ahead_.push_back(*unsettled_);
  unsettled_.reset();
  return PairWaitingFrame();
}

std::optional<TimestampPairing::Pair> TimestampPairing::PairWaitingFrame() {
  if (frames_paired_ == frames_ || paired_ahead_.empty()) return std::nullopt;
  const Pair pair{frames_paired_++, paired_ahead_.front()};
  paired_ahead_.pop_front();
  return pair;
}

}  // namespace tavrik
