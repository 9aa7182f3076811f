// TimestampPairing: which timestamp record each telemetry frame of a
// capture is shown with, decided as the records are read.
//
// The n-th telemetry frame goes with the n-th paired timestamp record, in
// capture order. Every timestamp record (command 0x09) is paired except one
// directly followed by a record that is neither a telemetry frame nor a
// timestamp record: that record is another frame (of the satellite or of
// another station on the frequency), and the timestamp is its own. So a
// timestamp record is settled when the next record is read, or when the
// capture ends. A record can be a telemetry frame and a timestamp record at
// once; it counts as both.
//
// The pairs come in frame order, at most one for each record read and one
// at the end. Frames and timestamp records are counted from 0: the frame
// among the capture's telemetry frames, the timestamp record among all its
// timestamp records (TimestampRecords of the lists).
#ifndef TAVRIK_DECODER_FRAMES_TIMESTAMP_PAIRING_H_
#define TAVRIK_DECODER_FRAMES_TIMESTAMP_PAIRING_H_

#include <cstdint>
#include <optional>

#include "decoder/frames/reused_queue.h"

namespace tavrik {

class TimestampPairing {
 public:
  struct Pair {
    std::int32_t frame;
    std::int32_t timestamp;

    bool operator==(const Pair&) const = default;
  };

  // The next record of the capture: whether it is a telemetry frame and
  // whether it is a timestamp record.
  std::optional<Pair> OnRecord(bool telemetry, bool timestamp);

  // The capture has ended, whole or cut off: a timestamp record still
  // unsettled is paired. Frames still unpaired after it have no timestamp
  // record of their own.
  std::optional<Pair> EndOfInput();

  std::int32_t Frames() const { return frames_; }
  std::int32_t FramesPaired() const { return frames_paired_; }

 private:
  std::optional<Pair> Settle();
  std::optional<Pair> PairWaitingFrame();

  std::int32_t frames_ = 0;
  std::int32_t timestamps_ = 0;
  std::int32_t frames_paired_ = 0;
  std::optional<std::int32_t> unsettled_;  // the last timestamp record, until the next record
  ReusedQueue<std::int32_t> paired_ahead_;  // settled timestamp records still waiting for their frame
};

// Inline: called for each of a capture's millions of records.
inline std::optional<TimestampPairing::Pair> TimestampPairing::OnRecord(bool telemetry, bool timestamp) {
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

inline std::optional<TimestampPairing::Pair> TimestampPairing::EndOfInput() {
  return unsettled_ ? Settle() : std::nullopt;
}

inline std::optional<TimestampPairing::Pair> TimestampPairing::Settle() {
  paired_ahead_.push_back(*unsettled_);
  unsettled_.reset();
  return PairWaitingFrame();
}

inline std::optional<TimestampPairing::Pair> TimestampPairing::PairWaitingFrame() {
  if (frames_paired_ == frames_ || paired_ahead_.empty()) return std::nullopt;
  const Pair pair{frames_paired_++, paired_ahead_.front()};
  paired_ahead_.pop_front();
  return pair;
}

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_TIMESTAMP_PAIRING_H_
