#include "decoder/presenter/decoder_controller.h"

#include <algorithm>
#include <filesystem>

#include "decoder/capture/hex_file.h"
#include "decoder/frames/reception_time.h"
#include "decoder/presenter/slot_texts.h"

namespace tavrik {

using namespace std::string_literals;

namespace {

std::string FrameCountLine(std::int32_t frame_count) {
  return " This file contains  "s + std::to_string(frame_count) +
         (frame_count == 1 ? "  frame" : "  frames");
}

}  // namespace

DecoderController::DecoderController(DecoderView& view, DateTimeFormat format)
    : view_(view), format_(std::move(format)) {}

void DecoderController::Initialise() {
  CaptureFrames empty(CapturePath());
  TakeFrames(empty, hex_file_path_);
  ShowIdleLook();
  decoder_directory_ = std::filesystem::current_path().string();
}

void DecoderController::ShowResultSlots(bool visible) {
  for (TextSlot DisplaySlots::*slot : kResultSlots) (slots_.*slot).visible = visible;
  slots_.FrameSelector.visible = visible;
}

void DecoderController::ShowIdleLook() {
  slots_.LogoVisible = true;
  ShowResultSlots(false);
}

OpenOutcome DecoderController::OpenFile(const std::string& path) {
  ShowIdleLook();
  // A cancelled read leaves everything as a cancelled dialog would.
  const DisplaySlots idle = slots_;

  // A file that cannot be opened leaves the idle look, its path in the
  // file line.
  slots_.FileNameLine.text = path;
  CaptureSource source = CaptureSource::OpenFile(path);

  ShowResultSlots(true);
  view_.RedrawNow();

  slots_.FrameSelector.position = 1;
  slots_.RxDateText.text.clear();
  CaptureFrames incoming(path);
  std::string hex_file_path = FormHexFilePath(decoder_directory_, path);

  if (source.Size() == 0) {
    TakeFrames(incoming, std::move(hex_file_path));
    ShowIdleLook();
    slots_.LogoVisible = false;
    slots_.StatusText = {path + "   is not a valid file !", true};
    slots_.WriteHexCommand = false;
    return OpenOutcome::kEmptyFile;
  }
  slots_.WriteHexCommand = true;
  std::optional<DecoderError> cut;
  try {
    if (!ReadCapture(source, incoming)) {
      slots_ = idle;
      return OpenOutcome::kCancelled;
    }
  } catch (const DecoderError& error) {
    // A capture cut off inside a record: its frames before the cut are
    // shown, and written by Write, as those of a whole capture, and the
    // cut is reported after.
    cut = error;
  }
  TakeFrames(incoming, std::move(hex_file_path));
  if (!cut) return ShowFirstFrame();
  try {
    ShowFirstFrame();
  } catch (const DecoderError&) {
    // A first frame that ends before one of its fields is reported again
    // when it is stepped to; the cut is what the box tells.
  }
  throw *cut;
}

OpenOutcome DecoderController::ShowFirstFrame() {
  slots_.FrameSelector.position = 1;
  if (FrameCount() == 0) {
    slots_.FrameSelector.maximum = slots_.FrameSelector.minimum;
    ShowIdleLook();
    slots_.LogoVisible = false;
    slots_.StatusText = {"  This KSS file is not TAVRIK telemetry !  ", true};
    slots_.WriteHexCommand = false;
    return OpenOutcome::kNoTelemetry;
  }
  // The selector's bound is the capture's from the start, so that its
  // upper arrow is greyed exactly at the last frame.
  ShowFrameCount();
  selected_frame_ = 1;
  slots_.FrameNumberText.text = std::to_string(selected_frame_);
  ShowFrame();
  return FrameCount() == 1 ? OpenOutcome::kOneFrame : OpenOutcome::kSeveralFrames;
}

bool DecoderController::ReadCapture(CaptureSource& source, CaptureFrames& frames) {
  const std::optional<std::uint64_t> size = source.Size();
  frames.ReserveFor(size.value_or(0));
  // The count and the heading follow the records read; they are set once
  // a block rather than for each of a capture's million records.
  bool any_record = false;
  bool any_telemetry = false;
  // Sorts each record into `frames` and notes what it was.
  class Reader : public RecordHandler {
   public:
    Reader(CaptureFrames& frames, bool& any_record, bool& any_telemetry)
        : frames_(frames), any_record_(any_record), any_telemetry_(any_telemetry) {}
    void OnRecord(const KssRecord& record) override {
      frames_.OnRecord(record);
      any_record_ = true;
      any_telemetry_ = any_telemetry_ || record.telemetry;
    }

   private:
    CaptureFrames& frames_;
    bool& any_record_;
    bool& any_telemetry_;
  } reader(frames, any_record, any_telemetry);
  const auto show_records = [&] {
    if (any_record) slots_.FrameCountText.text = std::to_string(frames.FrameCount());
    if (any_telemetry) slots_.DecodedHeading.text = " Decoded data : ";
  };
  KssParser parser(reader);
  try {
    const bool read = FeedAll(source, parser, [&](std::uint64_t bytes_read) {
      show_records();
      return view_.ContinueOpen({bytes_read, size, frames.FrameCount()});
    });
    if (read) parser.Finish();
    frames.EndOfInput();
    return read;
  } catch (const DecoderError&) {
    frames.EndOfInput();  // the frames before the cut are shown as a whole capture's
    throw;
  }
}

void DecoderController::TakeFrames(CaptureFrames& frames, std::string hex_file_path) {
  frames_.Replace(frames);
  hex_file_path_ = std::move(hex_file_path);
}

void DecoderController::StartReception(const std::string& capture_name) {
  CaptureFrames received(capture_name);
  TakeFrames(received, FormHexFilePath(decoder_directory_, capture_name));
  ShowIdleLook();
  slots_.FileNameLine.text = capture_name;
  slots_.RxDateText.text.clear();
  slots_.WriteHexCommand = false;
  slots_.FrameSelector.position = 1;
  selected_frame_ = 1;
}

bool DecoderController::AppendReceivedFrame(std::span<const std::uint8_t> records) {
  const std::int32_t frames_before = FrameCount();
  if (!frames_.Append(records)) return false;

  const std::int32_t newest = FrameCount();
  ShowFrameCount();
  if (selected_frame_ < frames_before) return true;  // the user looks at an earlier frame
  selected_frame_ = newest;
  slots_.FrameSelector.position = newest;
  slots_.FrameNumberText.text = std::to_string(newest);
  ShowFrame();
  return true;
}

void DecoderController::ShowFrameCount() {
  const std::int32_t frame_count = FrameCount();
  ShowResultSlots(true);
  const bool several_frames = frame_count != 1;
  slots_.FrameSelector.visible = several_frames;
  slots_.ChoosePrompt.visible = several_frames;
  slots_.FrameNumberText.visible = several_frames;
  slots_.FrameSelector.maximum = std::max(frame_count, slots_.FrameSelector.minimum);
  slots_.StatusText.text = " Telemetry data ";
  slots_.DecodedHeading.text = " Decoded data : ";
  slots_.FrameCountText.text = FrameCountLine(frame_count);
  slots_.LogoVisible = false;
  slots_.WriteHexCommand = true;
}

void DecoderController::Select(std::int32_t position) {
  SelectorSlot& selector = slots_.FrameSelector;
  selector.maximum = std::max(FrameCount(), selector.minimum);
  selector.position = std::clamp(position, selector.minimum, selector.maximum);
  selected_frame_ = selector.position;
  slots_.FrameNumberText.text = std::to_string(selected_frame_);
  ShowFrame();
}

void DecoderController::ShowFrame() {
  SetRxDateText(frames_.OwnReception(selected_frame_), format_, slots_.RxDateText.text);
  const auto index = static_cast<std::size_t>(selected_frame_ - 1);
  SetFieldSlots(DecodeTelemetry(TelemetryFrames().Bytes(index)), format_, slots_);
}

void DecoderController::Write() {
  const std::int32_t frame_count = FrameCount();
  WriteHexFile(hex_file_path_, frame_count, TelemetryFrames(),
               [&](std::uint64_t lines) { view_.WriteProgress(lines, frame_count); });
  slots_.FileNameLine.text = " Writing " + FileNamePart(hex_file_path_);
}

}  // namespace tavrik
