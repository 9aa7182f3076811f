// FrameReception: the frames a KISS server sends, as received frames with
// their reception times and capture records, ready to be recorded and
// decoded.
//
// Every data frame (command 0, any port) is a received frame. Its
// reception time is the moment it came off the socket by the injected
// clock, unless the server sent a timestamp frame of its own before it
// (command 9, any port): eight data bytes holding big-endian milliseconds
// since 1970-01-01 UTC, below kReadableTimestampLimit (a recording keeps
// no more, and the year 10000 is far off). Such a frame gives the
// next data frame its time, the last of several winning; a timestamp frame
// of another length or value is ignored and counted. Frames of any other
// command are ignored and counted.
//
// Each received frame's records are built here, once, for every sink.
#ifndef TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_
#define TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "decoder/live/frame_sink.h"
#include "decoder/live/kiss_deframer.h"

namespace tavrik {

// Milliseconds since 1970-01-01 UTC, now.
using UtcClock = std::function<std::uint64_t()>;
std::uint64_t SystemUtcMilliseconds();

struct ReceptionCounts {
  std::uint64_t frames = 0;            // handed on
  std::uint64_t server_times = 0;      // of those, timed by the server
  std::uint64_t bad_server_times = 0;  // timestamp frames ignored
  std::uint64_t other_frames = 0;      // frames of other commands, ignored

  bool operator==(const ReceptionCounts&) const = default;
};

class FrameReception : public KissFrameHandler {
 public:
  // `sink` must outlive the object; `clock` must give values below
  // kReadableTimestampLimit.
  FrameReception(FrameSink& sink, UtcClock clock);

  void OnKissFrame(const KissFrame& frame) override;

  // The connection dropped: a server time still waiting for its frame
  // belonged to a frame that was lost with it.
  void ConnectionLost() { server_time_.reset(); }

  const ReceptionCounts& Counts() const { return counts_; }
  // The reception time of the last frame handed on.
  std::optional<std::uint64_t> LastReceptionMs() const { return last_reception_ms_; }

 private:
  FrameSink& sink_;
  UtcClock clock_;
  std::optional<std::uint64_t> server_time_;
  ReceptionCounts counts_;
  std::optional<std::uint64_t> last_reception_ms_;
  std::vector<std::uint8_t> records_;  // one frame's records, reused
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_
