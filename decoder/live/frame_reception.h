// FrameReception: the frames a KISS server sends, as received frames with
// their reception times, ready to be recorded and decoded.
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
#ifndef TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_
#define TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "decoder/live/kiss_deframer.h"

namespace tavrik {

struct ReceivedFrame {
  std::uint64_t reception_ms;          // since 1970-01-01 UTC
  bool server_time;                    // reception_ms came from the server
  std::uint8_t port;                   // the KISS port it came on
  std::span<const std::uint8_t> data;  // un-escaped; valid during the call only
};

// Whoever takes the received frames, in the order they came.
class ReceivedFrameHandler {
 public:
  virtual ~ReceivedFrameHandler() = default;
  virtual void OnReceivedFrame(const ReceivedFrame& frame) = 0;
};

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
  // `handler` must outlive the object; `clock` must give values below
  // kReadableTimestampLimit.
  FrameReception(ReceivedFrameHandler& handler, UtcClock clock);

  void OnKissFrame(const KissFrame& frame) override;

  // The connection dropped: a server time still waiting for its frame
  // belonged to a frame that was lost with it.
  void ConnectionLost() { server_time_.reset(); }

  const ReceptionCounts& Counts() const { return counts_; }

 private:
  ReceivedFrameHandler& handler_;
  UtcClock clock_;
  std::optional<std::uint64_t> server_time_;
  ReceptionCounts counts_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_FRAME_RECEPTION_H_
