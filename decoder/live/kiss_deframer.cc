/*
 * Works through each fed piece as a state machine whose state and half-built frame persist between
 * Feed calls, so a frame may span any number of pieces. Runs of ordinary bytes are copied at once
 * through Take, which enforces the length limit. Escapes are resolved one byte at a time, and a
 * closing FEND hands the frame on through CloseFrame. Reset returns to waiting for a first FEND.
 */
#include "decoder/live/kiss_deframer.h"

#include <algorithm>

#include "decoder/capture/kiss.h"

namespace tavrik {

void KissDeframer::CloseFrame() {
  // The state is set before the handler runs, so a handler that throws still leaves the deframer
  // ready for the next frame's bytes.
  state_ = State::kFrame;      // the closing FEND opens the next frame
  if (frame_.empty()) return;  // repeated FENDs
  ++counts_.frames;
  // A type byte of 0x79 gives port 7 and command 9.
  const KissFrame frame{static_cast<std::uint8_t>(frame_[0] >> 4),
                        static_cast<std::uint8_t>(frame_[0] & 0x0F),
                        std::span<const std::uint8_t>(frame_).subspan(1)};
  // Emptied first, so that a handler that throws leaves no half frame.
  struct Clear {
    std::vector<std::uint8_t>& frame;
    ~Clear() { frame.clear(); }
  } clear{frame_};
  handler_.OnKissFrame(frame);
}

void KissDeframer::Take(const std::uint8_t* first, const std::uint8_t* last) {
  // frame_ never exceeds kMaxKissFrameSize, so the subtraction cannot wrap. With 65535 bytes held,
  // one more byte fits and a second does not.
  if (static_cast<std::size_t>(last - first) > kMaxKissFrameSize - frame_.size()) {
    ++counts_.oversized_frames;
    frame_.clear();
    state_ = State::kSkipping;
    return;
  }
  frame_.insert(frame_.end(), first, last);
}

void KissDeframer::Feed(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* next = bytes.data();
  const std::uint8_t* const end = next + bytes.size();
  while (next != end) {
    switch (state_) {
      case State::kBeforeFirstFend: {
        const std::uint8_t* fend = std::find(next, end, kFend);
        counts_.skipped_bytes += static_cast<std::uint64_t>(fend - next);
        next = fend;
        if (next != end) {
          ++next;
          state_ = State::kFrame;
        }
        break;
      }
      case State::kFrame: {
        // The bulk of a frame: the bytes up to the next FEND or FESC at once.
        const std::uint8_t* framing_byte = std::find_if(
            next, end, [](std::uint8_t byte) { return byte == kFend || byte == kFesc; });
        Take(next, framing_byte);
        next = framing_byte;
        // Take may have switched to kSkipping; the framing byte is then left for the skipping
        // state to find.
        if (next == end || state_ != State::kFrame) break;
        if (*next++ == kFend) {
          CloseFrame();
        } else {
          state_ = State::kEscaped;
        }
        break;
      }
      case State::kEscaped: {
        const std::uint8_t byte = *next++;
        if (byte == kTfend || byte == kTfesc) {
          const std::uint8_t unescaped = byte == kTfend ? kFend : kFesc;
          state_ = State::kFrame;
          Take(&unescaped, &unescaped + 1);
        } else {
          ++counts_.garbage_frames;
          frame_.clear();
          // An invalid escape that is itself a FEND closes the garbage frame and also opens the
          // next one.
          state_ = byte == kFend ? State::kFrame : State::kSkipping;
        }
        break;
      }
      case State::kSkipping: {
        next = std::find(next, end, kFend);
        if (next != end) {
          ++next;
          state_ = State::kFrame;
        }
        break;
      }
    }
  }
}

void KissDeframer::Reset() {
  // A frame whose escaped type byte is pending holds no bytes yet but was begun. A frame being
  // skipped was already counted as dropped.
  if (!frame_.empty() || state_ == State::kEscaped) ++counts_.cut_frames;
  frame_.clear();
  state_ = State::kBeforeFirstFend;
}

}  // namespace tavrik
