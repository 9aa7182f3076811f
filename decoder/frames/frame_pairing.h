// FramePairing: frame records straight from a capture being parsed, for
// output that streams rather than keeps the lists. Each telemetry frame is
// paired with its timestamp record by TimestampPairing, the rule the window
// follows, and handed on as soon as that record is settled, or at the end
// of the input when it has none. Only the frames or timestamp records still
// waiting for their partner are held, a few where the records stand beside
// their frames.
#ifndef TAVRIK_DECODER_FRAMES_FRAME_PAIRING_H_
#define TAVRIK_DECODER_FRAMES_FRAME_PAIRING_H_

#include <cstdint>
#include <span>
#include <vector>

#include "decoder/capture/kss_parser.h"
#include "decoder/frames/frame_record.h"
#include "decoder/frames/reused_queue.h"
#include "decoder/frames/timestamp_pairing.h"

namespace tavrik {

// Whoever takes the frames of a FramePairing.
class FrameRecordHandler {
 public:
  virtual ~FrameRecordHandler() = default;
  // Each telemetry frame's un-escaped bytes, in capture order, as soon as
  // the frame is parsed; valid during the call only.
  virtual void OnTelemetryFrame(std::span<const std::uint8_t> /*frame*/) {}
  // Each frame's record, in capture order, once its reception time is known.
  virtual void OnFrame(const FrameRecord& record) = 0;
};

class FramePairing : public RecordHandler {
 public:
  // `handler` must outlive the pairing.
  explicit FramePairing(FrameRecordHandler& handler) : handler_(handler) {}

  void OnRecord(const KssRecord& record) override;

  // The input has ended, completely or cut off: the frames still waiting
  // are handed on, those left without a timestamp record of their own
  // without one.
  void EndOfInput();

  std::int32_t FrameCount() const { return pairing_.Frames(); }

 private:
  // Hands on the waiting frame of `pair` with its reception time.
  void TakePair(const TimestampPairing::Pair& pair);
  // The reception time of timestamp record `index`, which is waiting.
  ReceptionTime TakeTimestamp(std::int32_t index);

  struct Timestamp {
    std::int32_t index;  // among all timestamp records
    ReceptionTime time;
  };

  FrameRecordHandler& handler_;
  TimestampPairing pairing_;
  ReusedQueue<FrameRecord> frames_waiting_;  // frames whose timestamp record is not settled
  ReusedQueue<Timestamp> timestamps_ahead_;  // timestamp records whose frame has not come
  std::int32_t timestamps_ = 0;
  FrameRecord paired_;        // reused for each frame handed on at once
  std::vector<std::uint8_t> unescaped_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_PAIRING_H_
