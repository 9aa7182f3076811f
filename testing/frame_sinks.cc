/*
 * Each received frame's time and a copy of its data are stored, and its records are appended to
 * one byte vector. All of this happens under a mutex, so the reception's thread and the test's can
 * both reach them.
 */
#include "frame_sinks.h"

#include "decoder/decoder_error.h"

namespace tavrik::testing {

void CountingSink::OnReceivedFrame(const ReceivedFrame& frame) {
  std::lock_guard lock(mutex_);
  frames_.push_back({frame.reception_ms, {frame.data.begin(), frame.data.end()}});
  records_.insert(records_.end(), frame.records.begin(), frame.records.end());
}

std::size_t CountingSink::Count() const {
  std::lock_guard lock(mutex_);
  return frames_.size();
}

std::vector<RecordedFrame> CountingSink::Frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

std::vector<std::uint8_t> CountingSink::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

void FailingSink::OnReceivedFrame(const ReceivedFrame& frame) {
  CountingSink::OnReceivedFrame(frame);
  // Count locks again after the base call has released the lock. The nth frame is kept before the
  // throw.
  if (Count() == nth_) throw DecoderError(message_, path_);
}

}  // namespace tavrik::testing
