// KissDeframer: cuts the byte stream of a KISS TCP server (a sound modem's
// KISS port) into frames, fed in pieces of any size as they come off the
// socket.
//
// Frames are delimited by FEND: one FEND may close a frame and open the
// next, and repeated FENDs carry no frame. Inside a frame FESC TFEND
// becomes FEND and FESC TFESC becomes FESC. The first un-escaped byte of a
// frame is its type byte: the port in the high nibble, the command in the
// low nibble; the rest is the frame's data. Frames of every port and
// command are handed on; picking the data frames is the handler's part.
//
// Dropped and counted, never handed on:
//  - the bytes before the first FEND of a stream, which may start inside a
//    frame: the deframer waits for a FEND before it takes a frame;
//  - a frame holding an invalid escape, a FESC followed by anything but
//    TFEND or TFESC (a FESC right before the closing FEND included): the
//    stream is damaged there and no byte can be trusted to stand for what
//    the server sent, so the whole frame is garbage;
//  - a frame longer than kMaxKissFrameSize un-escaped bytes, its type byte
//    included, skipped up to its closing FEND without being held.
#ifndef TAVRIK_DECODER_LIVE_KISS_DEFRAMER_H_
#define TAVRIK_DECODER_LIVE_KISS_DEFRAMER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrik {

inline constexpr std::size_t kMaxKissFrameSize = 64 * 1024;

struct KissFrame {
  std::uint8_t port;     // 0 to 15
  std::uint8_t command;  // 0 to 15; 0 is a data frame
  std::span<const std::uint8_t>
      data;  // un-escaped, after the type byte; valid during the call only
};

// Whoever takes the frames, in stream order.
class KissFrameHandler {
 public:
  virtual ~KissFrameHandler() = default;
  virtual void OnKissFrame(const KissFrame& frame) = 0;
};

struct KissDeframerCounts {
  std::uint64_t frames = 0;            // handed on
  std::uint64_t skipped_bytes = 0;     // before the first FEND of a stream
  std::uint64_t garbage_frames = 0;    // dropped for an invalid escape
  std::uint64_t oversized_frames = 0;  // dropped for their length
  std::uint64_t cut_frames = 0;        // begun, then discarded by Reset

  bool operator==(const KissDeframerCounts&) const = default;
};

class KissDeframer {
 public:
  // `handler` must outlive the deframer.
  explicit KissDeframer(KissFrameHandler& handler) : handler_(handler) {}

  // Takes the next bytes of the stream, handing on each frame they close.
  // An exception from the handler ends the call: the deframer stands after
  // that frame, and the rest of `bytes` is not taken.
  void Feed(std::span<const std::uint8_t> bytes);

  // The stream has ended (the connection dropped): a frame begun and not
  // closed is discarded, and the next bytes are a new stream that is taken
  // from its first FEND on.
  void Reset();

  const KissDeframerCounts& Counts() const { return counts_; }

 private:
  enum class State : std::uint8_t {
    kBeforeFirstFend,
    kFrame,     // between FENDs
    kEscaped,   // after a FESC inside a frame
    kSkipping,  // a dropped frame, up to its closing FEND
  };

  void CloseFrame();
  // Appends `bytes` to the frame, or drops it when they make it too long.
  void Take(const std::uint8_t* first, const std::uint8_t* last);

  KissFrameHandler& handler_;
  State state_ = State::kBeforeFirstFend;
  std::vector<std::uint8_t> frame_;  // un-escaped, type byte first
  KissDeframerCounts counts_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_KISS_DEFRAMER_H_
