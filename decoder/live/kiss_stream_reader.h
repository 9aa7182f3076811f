// KissStreamReader: the one path of a live reception, whatever carries its
// bytes (the command line's blocking socket, the window's QTcpSocket). The
// transport only moves what happens into it: the connection stands, bytes
// were read, the connection ended, an attempt failed. The reader cuts the
// bytes into frames (KissDeframer), times them and builds their capture
// records (FrameReception), and hands each received frame once to every
// sink added to it, in the order they were added. It keeps the counts and
// tells the transport how long to wait before its next attempt
// (ReconnectBackoff).
//
// A sink that throws DecoderError does not stop the others, nor the frames
// after it in the same bytes: the reader catches it and hands it to the
// failure handler, once. Any other exception from a sink comes out of Feed,
// the deframer standing after that frame.
//
// Not thread-safe: every call comes from the transport's thread.
#ifndef TAVRIK_DECODER_LIVE_KISS_STREAM_READER_H_
#define TAVRIK_DECODER_LIVE_KISS_STREAM_READER_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "decoder/decoder_error.h"
#include "decoder/live/frame_reception.h"
#include "decoder/live/frame_sink.h"
#include "decoder/live/kiss_deframer.h"
#include "decoder/live/reconnect_backoff.h"

namespace tavrik {

class KissStreamReader : private FrameSink {
 public:
  // Takes the error of a sink that failed, during Feed.
  using FailureHandler = std::function<void(const DecoderError& error)>;

  // How a connection ended.
  struct ConnectionEnd {
    bool frame_cut;                      // inside a frame, which was discarded
    std::chrono::milliseconds retry_in;  // before the next attempt; 0: at once
  };

  // `on_failure` must not be empty. `clock` gives the reception times of
  // the frames the server does not time, below kReadableTimestampLimit.
  explicit KissStreamReader(FailureHandler on_failure, UtcClock clock = SystemUtcMilliseconds);
  KissStreamReader(const KissStreamReader&) = delete;
  KissStreamReader& operator=(const KissStreamReader&) = delete;

  // Hands the frames from now on to `sink` too, after the sinks added
  // before it. `sink` must outlive the reader.
  void AddSink(FrameSink& sink);

  // A connection stands: its bytes come next.
  void Connected();
  // Takes the next bytes read from the connection, handing each frame
  // they close to the sinks.
  void Feed(std::span<const std::uint8_t> bytes);
  // The connection that stood has ended (lost, or closed by the server): a
  // frame begun in it and the server time sent for the next frame are
  // discarded. The next attempt comes at once after a connection that
  // delivered a frame, after the backoff's wait otherwise.
  ConnectionEnd ConnectionEnded();
  // An attempt to connect failed: the backoff's wait before the next.
  std::chrono::milliseconds AttemptFailed() { return backoff_.Failed(); }

  // Now by the reader's clock, for the times a transport shows.
  std::uint64_t Now() const { return clock_(); }

  const KissDeframerCounts& Deframed() const { return deframer_.Counts(); }
  const ReceptionCounts& Received() const { return reception_.Counts(); }
  // The reception time of the last frame received.
  std::optional<std::uint64_t> LastReceptionMs() const { return reception_.LastReceptionMs(); }

 private:
  void OnReceivedFrame(const ReceivedFrame& frame) override;

  FailureHandler on_failure_;
  UtcClock clock_;
  std::vector<FrameSink*> sinks_;
  FrameReception reception_{*this, [this] { return clock_(); }};
  KissDeframer deframer_{reception_};
  ReconnectBackoff backoff_;
  std::uint64_t frames_at_connect_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_KISS_STREAM_READER_H_
