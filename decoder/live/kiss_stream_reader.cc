/*
 * Bytes go through the deframer into the FrameReception, which calls OnReceivedFrame on the reader
 * for each frame. The frame count saved at Connected lets ConnectionEnded tell whether that
 * connection delivered anything.
 */
#include "decoder/live/kiss_stream_reader.h"

#include <utility>

namespace tavrik {

KissStreamReader::KissStreamReader(FailureHandler on_failure, UtcClock clock)
    : on_failure_(std::move(on_failure)), clock_(std::move(clock)) {}

void KissStreamReader::AddSink(FrameSink& sink) { sinks_.push_back(&sink); }

void KissStreamReader::Connected() { frames_at_connect_ = Received().frames; }

void KissStreamReader::Feed(std::span<const std::uint8_t> bytes) { deframer_.Feed(bytes); }

KissStreamReader::ConnectionEnd KissStreamReader::ConnectionEnded() {
  // Compared with the count after Reset, so a frame that Reset discards shows up as frame_cut.
  const std::uint64_t cut_before = Deframed().cut_frames;
  deframer_.Reset();
  reception_.ConnectionLost();
  const bool delivered = Received().frames != frames_at_connect_;
  // A connection that delivered restarts the backoff and retries at once. One that did not waits
  // like a failed attempt.
  if (delivered) backoff_.Delivered();
  return {Deframed().cut_frames != cut_before,
          delivered ? std::chrono::milliseconds(0) : backoff_.Failed()};
}

void KissStreamReader::OnReceivedFrame(const ReceivedFrame& frame) {
  for (FrameSink* const sink : sinks_) {
    // The try is per sink, so a sink's DecoderError does not keep later sinks from this frame.
    try {
      sink->OnReceivedFrame(frame);
    } catch (const DecoderError& error) {
      on_failure_(error);
    }
  }
}

}  // namespace tavrik
