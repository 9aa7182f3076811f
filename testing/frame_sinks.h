// Frame sinks for the tests of a live reception, to join it beside the
// program's own: one that keeps every frame it is handed, with its
// records, and one that also fails on one of them. The reception may run
// on another thread than the test's: they lock.
#ifndef TAVRIK_TESTING_FRAME_SINKS_H_
#define TAVRIK_TESTING_FRAME_SINKS_H_

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "decoder/live/frame_sink.h"
#include "recorded_frames.h"

namespace tavrik::testing {

class CountingSink : public FrameSink {
 public:
  void OnReceivedFrame(const ReceivedFrame& frame) override;

  std::size_t Count() const;
  std::vector<RecordedFrame> Frames() const;
  // Every frame's records in a row: what a recording of them holds.
  std::vector<std::uint8_t> Records() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedFrame> frames_;
  std::vector<std::uint8_t> records_;
};

// Keeps each frame as CountingSink does, and throws DecoderError(message,
// path) on the `nth` (from 1).
class FailingSink : public CountingSink {
 public:
  FailingSink(std::size_t nth, std::string message, std::string path)
      : nth_(nth), message_(std::move(message)), path_(std::move(path)) {}

  void OnReceivedFrame(const ReceivedFrame& frame) override;

 private:
  const std::size_t nth_;
  const std::string message_;
  const std::string path_;
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_FRAME_SINKS_H_
