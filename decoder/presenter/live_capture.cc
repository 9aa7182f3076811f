/*
 * Feeds a live reception into two sinks, first a recording and then the controller's display. The
 * recording member is built before the constructor body starts the reception, so a recording error
 * leaves the controller untouched.
 */
#include "decoder/presenter/live_capture.h"

#include "decoder/decoder_error.h"

namespace tavrik {

LiveCapture::LiveCapture(DecoderController& controller, const std::string& recording_path)
    : controller_(controller), recording_(recording_path), shown_(controller) {
  controller.StartReception(recording_path);
}

void LiveCapture::AddSinksTo(KissStreamReader& reader) {
  reader.AddSink(recording_);
  reader.AddSink(shown_);
}

void LiveCapture::RecordTo(const std::string& path) {
  recording_.RecordTo(path);
  controller_.ShowRecording(path);
}

void LiveCapture::ShownFrames::OnReceivedFrame(const ReceivedFrame& frame) {
  try {
    controller_.AppendReceivedFrame(frame.records);
  } catch (const DecoderError& error) {
    // Only the first decoding error is rethrown, naming the capture path; later ones are
    // swallowed.
    if (unreadable_frame_reported_) return;
    unreadable_frame_reported_ = true;
    throw DecoderError(error.what(), controller_.CapturePath());
  }
}

}  // namespace tavrik
