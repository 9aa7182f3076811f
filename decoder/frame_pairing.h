// FramePairing: frame records straight from a capture being parsed, for
// output that streams rather than keeps the lists. The n-th telemetry frame
// goes with the n-th timestamp record, counting every record whose command
// byte is 0x09 in capture order, as the window pairs them; a frame is handed
// on as soon as its timestamp record is known, or at the end of the input
// when it has none. Only the frames or timestamp records still waiting for
// their partner are held, a few where the records stand beside their
// frames.
#ifndef TAVRIK_DECODER_FRAME_PAIRING_H_
#define TAVRIK_DECODER_FRAME_PAIRING_H_

#include <cstdint>
#include <span>
#include <vector>

#include "frame_record.h"
#include "kss_parser.h"

namespace tavrik {

// Whoever takes the frames of a FramePairing.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Each telemetry frame's un-escaped bytes, in capture order, as soon as
  // the frame is parsed; valid during the call only.
  virtual void OnTelemetryFrame(std::span<const std::uint8_t> /*frame*/) {}
  // Each frame's record, in capture order, once its reception time is known.
  virtual void OnFrame(const FrameRecord& record) = 0;
};

class FramePairing : public RecordHandler {
 public:
  // `sink` must outlive the pairing.
  explicit FramePairing(FrameSink& sink) : sink_(sink) {}

  void OnRecord(const KssRecord& record) override;

  // The input has ended, completely or cut off: the frames still waiting
  // are handed on without a timestamp record of their own.
  void EndOfInput();

  std::int32_t FrameCount() const { return frame_count_; }

 private:
  void Emit(FrameRecord& record);

  // First in, first out, in one buffer that is reused: the queues take
  // turns holding a few items, and what was taken out is dropped once it
  // is half of what the buffer holds.
  template <typename T>
  class Queue {
   public:
    bool empty() const { return head_ == items_.size(); }
    T& front() { return items_[head_]; }
    void push_back(const T& item) { items_.push_back(item); }
    T& emplace_back() { return items_.emplace_back(); }
    void pop_front() {
      if (++head_ == items_.size()) {
        clear();
      } else if (head_ >= 64 && 2 * head_ >= items_.size()) {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
      }
    }
    void clear() {
      items_.clear();
      head_ = 0;
    }

   private:
    std::vector<T> items_;
    std::size_t head_ = 0;
  };

  FrameSink& sink_;
  std::int32_t frame_count_ = 0;
  Queue<FrameRecord> frames_waiting_;      // frames whose timestamp record is still to come
  Queue<ReceptionTime> timestamps_ahead_;  // timestamp records whose frame is still to come
  ReceptionTime last_known_;  // the reception time the window would show
  FrameRecord paired_;        // reused for each frame handed on at once
  std::vector<std::uint8_t> unescaped_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAME_PAIRING_H_
