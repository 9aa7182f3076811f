/*
 * Turns KISS frames into received frames. A timestamp frame is held until the next data frame,
 * which takes it as its reception time; without one, the data frame reads the clock. Each data
 * frame's capture records are built in a reused buffer and handed to the sink along with it.
 */
#include "decoder/live/frame_reception.h"

#include <chrono>

#include "decoder/capture/capture_records.h"
#include "decoder/capture/kiss.h"
#include "decoder/capture/record_kinds.h"

namespace tavrik {

std::uint64_t SystemUtcMilliseconds() {
  const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // A clock set before 1970 gives a negative count, which is read as 0.
  return since_epoch.count() > 0 ? static_cast<std::uint64_t>(since_epoch.count()) : 0;
}

FrameReception::FrameReception(FrameSink& sink, UtcClock clock)
    : sink_(sink), clock_(std::move(clock)) {}

void FrameReception::OnKissFrame(const KissFrame& frame) {
  if (frame.command == kTimestampCommand) {
    // Starting at the limit makes a frame of the wrong length fall into the rejected branch below.
    std::uint64_t milliseconds = kReadableTimestampLimit;
    if (frame.data.size() == kNumericTimestampSize) {
      milliseconds = 0;
      // Reads big-endian, shifting in 8 bits per byte: 00 00 01 80 7A 1B C0 DB gives
      // 0x01807A1BC0DB.
      for (const std::uint8_t byte : frame.data) milliseconds = milliseconds << 8 | byte;
    }
    if (milliseconds < kReadableTimestampLimit) {
      server_time_ = milliseconds;
    } else {
      ++counts_.bad_server_times;
    }
    return;
  }
  if (frame.command != kDataFrameCommand) {
    ++counts_.other_frames;
    return;
  }
  const bool server_time = server_time_.has_value();
  const std::uint64_t reception_ms = server_time ? *server_time_ : clock_();
  // A server time times one data frame only.
  server_time_.reset();
  ++counts_.frames;
  if (server_time) ++counts_.server_times;
  last_reception_ms_ = reception_ms;
  records_.clear();
  AppendReceivedFrameRecords(reception_ms, frame.data, records_);
  // Counts and the last time are updated before the sink runs, so a sink that throws still leaves
  // them counting this frame.
  sink_.OnReceivedFrame({reception_ms, server_time, frame.port, frame.data, records_});
}

}  // namespace tavrik
