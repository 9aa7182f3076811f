/*
 * Drives the window's display slots from a capture's lists. OpenFile reads a file into fresh
 * CaptureLists. StartReception and AppendReceivedFrame grow the lists from live frames. Select and
 * calcula decode the chosen frame into the slots. TakeLists is where the lists change, and it
 * rebuilds shown_timestamp_: for each frame, the index of the latest timestamp record at or before
 * it with a known time, which Frame uses as the time shown.
 */
#include "decoder_controller.h"

#include <algorithm>
#include <filesystem>

#include "capture_records.h"
#include "hex_file.h"
#include "reception_time.h"
#include "slot_texts.h"

namespace tavrik {

using namespace std::string_literals;

namespace {

// For example, 1 gives " This file contains  1  frame" and 3 gives " This file contains  3
// frames".
std::string FrameCountLine(std::int32_t frame_count) {
  return " This file contains  "s + std::to_string(frame_count) +
         (frame_count == 1 ? "  frame" : "  frames");
}

}  // namespace

DecoderController::DecoderController(DecoderView& view, DateTimeFormat format)
    : view_(view), format_(std::move(format)), lists_(std::make_unique<CaptureLists>()) {}

// Installs empty lists, keeping the current paths, and records the working directory from which
// hex file paths are later formed.
void DecoderController::Initialise() {
  TakeLists(std::make_unique<CaptureLists>(), capture_path_, hex_file_path_);
  apaga();
  decoder_directory_ = std::filesystem::current_path().string();
}

// Hides every text slot and the selector and shows the logo; the slot texts themselves are kept.
void DecoderController::apaga() {
  slots_.LogoVisible = true;
  for (TextSlot* slot :
       {&slots_.StatusText, &slots_.RxDateText, &slots_.FrameCountText, &slots_.ChoosePrompt,
        &slots_.FrameNumberText, &slots_.DecodedHeading, &slots_.OnboardTimeText,
        &slots_.MillisecondsText, &slots_.BatteryText, &slots_.SystemCurrentText,
        &slots_.SolarCurrentText, &slots_.PaTemperatureText}) {
    slot->visible = false;
  }
  slots_.FrameSelector.visible = false;
}

OpenOutcome DecoderController::Open() {
  apaga();
  const std::optional<std::string> path = view_.ChooseFile(kKssFileFilter);
  if (!path) return OpenOutcome::kCancelled;
  return OpenFile(*path);
}

OpenOutcome DecoderController::OpenFile(const std::string& path) {
  apaga();
  // A cancelled read leaves everything as a cancelled dialog would.
  const DisplaySlots idle = slots_;

  for (TextSlot* slot : {&slots_.ChoosePrompt, &slots_.OnboardTimeText, &slots_.FrameNumberText,
                         &slots_.FrameCountText, &slots_.StatusText, &slots_.DecodedHeading,
                         &slots_.MillisecondsText, &slots_.SystemCurrentText, &slots_.BatteryText,
                         &slots_.RxDateText, &slots_.SolarCurrentText, &slots_.PaTemperatureText}) {
    slot->visible = true;
  }
  slots_.FrameSelector.visible = true;
  view_.RedrawNow();

  slots_.FrameSelector.position = 1;
  slots_.RxDateText.text.clear();
  slots_.FileNameLine.text = path;
  CaptureSource source = CaptureSource::OpenFile(path);
  auto lists = std::make_unique<CaptureLists>();
  std::string hex_file_path = FormHexFilePath(decoder_directory_, path);

  // A zero-byte file still takes over the lists, now empty, so later Frame and Write calls see no
  // frames.
  if (source.Size() == 0) {
    TakeLists(std::move(lists), path, std::move(hex_file_path));
    apaga();
    slots_.LogoVisible = false;
    slots_.StatusText = {path + "   is not a valid file !", true};
    slots_.WriteHexCommand = false;
    return OpenOutcome::kEmptyFile;
  }
  slots_.WriteHexCommand = true;
  try {
    // false means the user stopped the read. TakeLists is not called, so the earlier lists stay,
    // and the slots return to the idle copy.
    if (!ReadCapture(source, *lists)) {
      slots_ = idle;
      return OpenOutcome::kCancelled;
    }
  } catch (const DecoderError&) {
    // The lists keep what was read before the cut, so that Write writes
    // those frames rather than empty lines.
    TakeLists(std::move(lists), path, std::move(hex_file_path));
    throw;
  }
  TakeLists(std::move(lists), path, std::move(hex_file_path));

  const std::int32_t frame_count = FrameCount();
  // Any count but 1 counts as several, so zero also shows the selector until the zero case below
  // hides everything.
  const bool several_frames = frame_count != 1;
  slots_.FrameSelector.visible = several_frames;
  slots_.ChoosePrompt.visible = several_frames;
  slots_.FrameNumberText.visible = several_frames;
  slots_.FrameSelector.position = 1;
  // The bound is the capture's from the start, so that the selector's
  // upper arrow is greyed exactly at its last frame.
  slots_.FrameSelector.maximum = std::max(frame_count, slots_.FrameSelector.minimum);

  // No record was telemetry. The lists are already taken, but the view says so and the hex command
  // is turned off.
  if (frame_count == 0) {
    apaga();
    slots_.LogoVisible = false;
    slots_.StatusText = {"  This KSS file is not TAVRIK telemetry !  ", true};
    slots_.WriteHexCommand = false;
    return OpenOutcome::kNoTelemetry;
  }
  slots_.StatusText.text = " Telemetry data ";
  slots_.FrameCountText.text = FrameCountLine(frame_count);
  selected_frame_ = 1;
  slots_.LogoVisible = false;
  slots_.FrameNumberText.text = std::to_string(selected_frame_);
  calcula();
  return several_frames ? OpenOutcome::kSeveralFrames : OpenOutcome::kOneFrame;
}

// Reserves for the source size, then feeds every byte to a KssParser whose collector fills
// `lists`. Each progress call refreshes the count and heading and returns the view's answer on
// whether to go on. Finish runs only after a read that was not stopped.
bool DecoderController::ReadCapture(CaptureSource& source, CaptureLists& lists) {
  // An unknown size reserves for zero and passes no total to the view.
  const std::optional<std::uint64_t> size = source.Size();
  lists.ReserveFor(size.value_or(0));
  // The count and the heading follow the records read; they are set once
  // a block rather than for each of a capture's million records.
  bool any_record = false;
  bool any_telemetry = false;
  CaptureCollector collector(lists, [&](std::int32_t, bool telemetry) {
    any_record = true;
    any_telemetry = any_telemetry || telemetry;
  });
  const auto show_records = [&] {
    if (any_record) slots_.FrameCountText.text = std::to_string(lists.FrameCount);
    if (any_telemetry) slots_.DecodedHeading.text = " Decoded data : ";
  };
  KssParser parser(collector);
  try {
    const bool read = FeedAll(source, parser, [&](std::uint64_t bytes_read) {
      show_records();
      return view_.ContinueOpen({bytes_read, size, lists.FrameCount});
    });
    if (read) parser.Finish();
    return read;
  } catch (const DecoderError&) {
    show_records();
    throw;
  }
}

// Every change of capture passes here: the capture number goes up, and the shown-timestamp index
// is rebuilt for the new lists.
void DecoderController::TakeLists(std::unique_ptr<CaptureLists> lists, std::string capture_path,
                                  std::string hex_file_path) {
  lists_ = std::move(lists);
  ++capture_number_;
  capture_path_ = std::move(capture_path);
  hex_file_path_ = std::move(hex_file_path);
  shown_timestamp_.clear();
  shown_timestamp_.shrink_to_fit();
  shown_timestamp_.reserve(static_cast<std::size_t>(lists_->FrameCount));
  IndexShownTimestamps(0);
}

// Keeps the entries before `from` and recomputes the rest, carrying the last known index forward.
// For example, if only record 2 of frames 0..4 is known, the index reads -1, -1, 2, 2, 2.
void DecoderController::IndexShownTimestamps(std::size_t from) {
  shown_timestamp_.resize(std::min(from, shown_timestamp_.size()));
  std::int32_t shown = shown_timestamp_.empty() ? -1 : shown_timestamp_.back();
  for (auto i = static_cast<std::int32_t>(shown_timestamp_.size()); i < lists_->FrameCount; ++i) {
    if (ReadReceptionTime(lists_->TimestampRecords.Bytes(static_cast<std::size_t>(i))).Known()) {
      shown = i;
    }
    shown_timestamp_.push_back(shown);
  }
}

// Starts an empty capture for live frames. Writing stays off until ShowFrameCount runs for a frame
// that arrives.
void DecoderController::StartReception(const std::string& capture_name) {
  TakeLists(std::make_unique<CaptureLists>(), capture_name,
            FormHexFilePath(decoder_directory_, capture_name));
  apaga();
  slots_.FileNameLine.text = capture_name;
  slots_.RxDateText.text.clear();
  slots_.WriteHexCommand = false;
  slots_.FrameSelector.position = 1;
  selected_frame_ = 1;
}

// Parses one received frame's records into the current lists. Returns false when no telemetry
// frame was added.
bool DecoderController::AppendReceivedFrame(std::uint64_t reception_ms,
                                            std::span<const std::uint8_t> frame) {
  received_records_.clear();
  AppendReceivedFrameRecords(reception_ms, frame, received_records_);
  // Both counts are taken before parsing. With 5 frames and 3 timestamp records before,
  // re-indexing starts at 3, where newly arrived records may give frames 3 and 4 a known time.
  const std::int32_t frames_before = FrameCount();
  const std::size_t timestamps_before = TimestampRecords().size();
  CaptureCollector collector(*lists_, {});
  KssParser parser(collector);
  parser.Feed(received_records_);
  // A timestamp record whose bytes 4 and 5 are the telemetry marker is a
  // telemetry frame too, as it is when the recording is read: one arrival
  // can add two frames, and frames can get ahead of their timestamp
  // records, whose arrival then changes the times shown for them.
  IndexShownTimestamps(std::min(static_cast<std::size_t>(frames_before), timestamps_before));
  if (FrameCount() == frames_before) return false;

  const std::int32_t newest = FrameCount();
  ShowFrameCount();
  // selected_frame_ counts from 1, so a user on the last old frame follows to the newest; anyone
  // further back stays where they are.
  if (selected_frame_ < frames_before) return true;  // the user looks at an earlier frame
  selected_frame_ = newest;
  slots_.FrameSelector.position = newest;
  slots_.FrameNumberText.text = std::to_string(newest);
  calcula();
  return true;
}

void DecoderController::ShowFrameCount() {
  const std::int32_t frame_count = FrameCount();
  for (TextSlot* slot : {&slots_.ChoosePrompt, &slots_.OnboardTimeText, &slots_.FrameNumberText,
                         &slots_.FrameCountText, &slots_.StatusText, &slots_.DecodedHeading,
                         &slots_.MillisecondsText, &slots_.SystemCurrentText, &slots_.BatteryText,
                         &slots_.RxDateText, &slots_.SolarCurrentText, &slots_.PaTemperatureText}) {
    slot->visible = true;
  }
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

// The maximum is refreshed first, so the position is clamped to the current frames; 12 with 10
// frames selects 10.
void DecoderController::Select(std::int32_t position) {
  SelectorSlot& selector = slots_.FrameSelector;
  selector.maximum = std::max(FrameCount(), selector.minimum);
  selector.position = std::clamp(position, selector.minimum, selector.maximum);
  selected_frame_ = selector.position;
  slots_.FrameNumberText.text = std::to_string(selected_frame_);
  calcula();
}

void DecoderController::calcula() {
  // selected_frame_ counts from 1 while the lists count from 0.
  const std::size_t index = static_cast<std::size_t>(selected_frame_ - 1);
  SetRxDateText(ReadReceptionTime(TimestampRecords().Bytes(index)), format_, slots_.RxDateText.text);
  SetFieldSlots(DecodeTelemetry(TelemetryFrames().Bytes(index)), format_, slots_);
}

// The frame's own time comes from the timestamp record at its index. The shown time comes from the
// latest known record at or before it; with none, shown_reception keeps its default.
FrameRecord DecoderController::Frame(std::int32_t number) const {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  FrameRecord record;
  record.number = number;
  record.reception = ReadReceptionTime(TimestampRecords().Bytes(index));
  if (index < shown_timestamp_.size() && shown_timestamp_[index] >= 0) {
    record.shown_reception =
        ReadReceptionTime(TimestampRecords().Bytes(static_cast<std::size_t>(shown_timestamp_[index])));
  }
  record.values = DecodeTelemetry(TelemetryFrames().Bytes(index));
  return record;
}

void DecoderController::Write() {
  const std::int32_t frame_count = FrameCount();
  WriteHexFile(hex_file_path_, frame_count, TelemetryFrames(),
               [&](std::uint64_t lines) { view_.WriteProgress(lines, frame_count); });
  // Changes only when WriteHexFile returned without throwing.
  slots_.FileNameLine.text = " Writing " + FileNamePart(hex_file_path_);
}

}  // namespace tavrik
