// LiveCapture: what the desktop program adds to a live reception's
// KissStreamReader, as two frame sinks in this order: the recording, then
// the decoder controller, which shows each frame exactly as opening that
// recording would show it.
//
// Neither failure ends the reception; the reader reports each:
//  - A write that fails stops the recording, its error naming the
//    recording; the frames go on being shown, and RecordTo starts another
//    recording.
//  - A newest frame that ends before one of its fields shows what it has,
//    as stepping to it does; its error, naming the capture shown (the
//    recording the reception started with), is thrown the first time only,
//    since every later such frame would say the same and the frames table
//    marks them all.
#ifndef TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_
#define TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_

#include <string>

#include "decoder/capture/capture_recorder.h"
#include "decoder/live/frame_sink.h"
#include "decoder/live/kiss_stream_reader.h"
#include "decoder/live/recording_sink.h"
#include "decoder/presenter/decoder_controller.h"

namespace tavrik {

class LiveCapture {
 public:
  // Records into `recording_path`, a new file made with the first frame
  // (throws DecoderError as CaptureRecorder does, with the controller
  // untouched), then starts the reception in `controller` under that path.
  // `controller` must outlive the object.
  LiveCapture(DecoderController& controller, const std::string& recording_path);
  LiveCapture(const LiveCapture&) = delete;
  LiveCapture& operator=(const LiveCapture&) = delete;

  // Adds the recording, then the controller, to `reader`, which the
  // capture must outlive.
  void AddSinksTo(KissStreamReader& reader);

  // Records the frames from now on into the new file `path`, which the
  // controller's file name line then names. Throws DecoderError as
  // CaptureRecorder does; the recording is then stopped.
  void RecordTo(const std::string& path);

  // The recording given last, whether it goes on, and the frames in it.
  const CaptureRecorder& Recorder() const { return recording_.Recorder(); }

 private:
  class ShownFrames : public FrameSink {
   public:
    explicit ShownFrames(DecoderController& controller) : controller_(controller) {}
    void OnReceivedFrame(const ReceivedFrame& frame) override;

   private:
    DecoderController& controller_;
    bool unreadable_frame_reported_ = false;
  };

  DecoderController& controller_;
  RecordingSink recording_;
  ShownFrames shown_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_PRESENTER_LIVE_CAPTURE_H_
