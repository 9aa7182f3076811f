#include "decoder/presenter/live_capture.h"

#include <utility>

#include "decoder/decoder_error.h"

namespace tavrik {

LiveCapture::LiveCapture(DecoderController& controller, const std::string& recording_path)
    : controller_(controller), recorder_(recording_path) {
  controller_.StartReception(recording_path);
}

void LiveCapture::OnReceivedFrame(const ReceivedFrame& frame) {
  ++frames_received_;
  last_reception_ms_ = frame.reception_ms;
  if (Recording()) {
    try {
      recorder_.Append(frame.records);
    } catch (const DecoderError& error) {
      failures_.push_back({error.what(), recorder_.Path()});
    }
  }
  try {
    controller_.AppendReceivedFrame(frame.records);
  } catch (const DecoderError& error) {
    if (!unreadable_frame_reported_) failures_.push_back({error.what(), controller_.CapturePath()});
    unreadable_frame_reported_ = true;
  }
}

void LiveCapture::RecordTo(const std::string& path) { recorder_.StartNewFile(path); }

std::vector<LiveFailure> LiveCapture::TakeFailures() { return std::exchange(failures_, {}); }

}  // namespace tavrik
