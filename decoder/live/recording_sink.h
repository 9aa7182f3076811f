// RecordingSink: a live reception recorded as a .kss capture, as a frame
// sink: each frame's records go to a CaptureRecorder as the reader built
// them. A write that fails throws its DecoderError (naming the recording)
// once and stops the recording; RecordTo goes on in another new file.
#ifndef TAVRIK_DECODER_LIVE_RECORDING_SINK_H_
#define TAVRIK_DECODER_LIVE_RECORDING_SINK_H_

#include <string>

#include "decoder/capture/capture_recorder.h"
#include "decoder/live/frame_sink.h"

namespace tavrik {

class RecordingSink : public FrameSink {
 public:
  // Records into the new file `path`, made with the first frame; throws
  // DecoderError as CaptureRecorder does.
  explicit RecordingSink(const std::string& path) : recorder_(path) {}

  void OnReceivedFrame(const ReceivedFrame& frame) override { recorder_.Append(frame.records); }

  // Records the frames from now on into the new file `path`. Throws
  // DecoderError as CaptureRecorder does; the recording is then stopped.
  void RecordTo(const std::string& path) { recorder_.StartNewFile(path); }

  const CaptureRecorder& Recorder() const { return recorder_; }

 private:
  CaptureRecorder recorder_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_RECORDING_SINK_H_
