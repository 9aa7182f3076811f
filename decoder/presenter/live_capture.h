// LiveCapture: a live reception as the desktop program keeps it: each
// frame a KISS server sends is recorded as a capture, then shown by the
// decoder controller exactly as opening that recording would show it.
//
// A failure does not end the reception, and none comes out of
// OnReceivedFrame, where it would lose the frames that came in the same
// read: each is kept for the window to report once those frames have been
// taken (TakeFailures).
//  - A write that fails stops the recording; the frames go on being shown,
//    and RecordTo starts another recording.
//  - A newest frame that ends before one of its fields shows what it has,
//    as stepping to it does; its message is kept the first time only,
//    since every later such frame would say the same and the frames table
//    marks them all.
#ifndef TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_
#define TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/capture/capture_recorder.h"
#include "decoder/presenter/decoder_controller.h"
#include "decoder/live/frame_reception.h"

namespace tavrik {

// A failure to report: the user's message and the file it concerns.
struct LiveFailure {
  std::string message;
  std::string path;

  bool operator==(const LiveFailure&) const = default;
};

class LiveCapture : public FrameSink {
 public:
  // Creates the recording `recording_path`, a new file (throws DecoderError
  // as CaptureRecorder does, with the controller untouched), then starts
  // the reception in `controller` under that path. `controller` must
  // outlive the object.
  LiveCapture(DecoderController& controller, const std::string& recording_path);

  void OnReceivedFrame(const ReceivedFrame& frame) override;

  // Records the frames from now on into the new file `path`. Throws
  // DecoderError as CaptureRecorder does; the recording is then stopped.
  void RecordTo(const std::string& path);

  // The failures since the last call, in the order they came.
  std::vector<LiveFailure> TakeFailures();

  bool Recording() const { return !recorder_.Stopped(); }
  // The recording given last, and the frames in it.
  const std::string& RecordingPath() const { return recorder_.Path(); }
  std::uint64_t FramesRecorded() const { return recorder_.FramesRecorded(); }

  // Every data frame received, telemetry or not, and the reception time of
  // the last one.
  std::uint64_t FramesReceived() const { return frames_received_; }
  std::optional<std::uint64_t> LastReceptionMs() const { return last_reception_ms_; }

 private:
  DecoderController& controller_;
  CaptureRecorder recorder_;
  std::vector<LiveFailure> failures_;
  bool unreadable_frame_reported_ = false;
  std::uint64_t frames_received_ = 0;
  std::optional<std::uint64_t> last_reception_ms_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_
