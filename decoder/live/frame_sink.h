// FrameSink: whoever takes the frames of a live reception as they arrive:
// the recording, the window's frames, the command line's output, and any
// other consumer of "a frame arrived" (an archive, a forwarder).
//
// A received frame comes with its capture records, built once for every
// sink: a numeric timestamp record of its reception time, then its data as
// a data record (AppendReceivedFrameRecords), the bytes a recording holds
// and a capture parser reads.
//
// A sink that cannot take a frame throws DecoderError carrying the user's
// message (and the file it concerns, if any). The reader that hands the
// frames on reports it and goes on with the other sinks and the frames
// after it, so a sink whose failure would repeat for every frame (a full
// disk) throws the first time only and keeps quiet until it is started
// again, as CaptureRecorder does.
#ifndef TAVRIK_DECODER_LIVE_FRAME_SINK_H_
#define TAVRIK_DECODER_LIVE_FRAME_SINK_H_

#include <cstdint>
#include <span>

namespace tavrik {

// The spans are valid during the call only.
struct ReceivedFrame {
  std::uint64_t reception_ms;             // since 1970-01-01 UTC
  bool server_time;                       // reception_ms came from the server
  std::uint8_t port;                      // the KISS port it came on
  std::span<const std::uint8_t> data;     // un-escaped, without the type byte
  std::span<const std::uint8_t> records;  // its two capture records
};

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void OnReceivedFrame(const ReceivedFrame& frame) = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_FRAME_SINK_H_
