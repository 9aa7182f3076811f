/*
 * Sorts parsed records into the CaptureLists and a TimestampPairing. Each pair the pairing yields
 * appends that frame's own timestamp index, in frame order. Append parses a block of received
 * records and tells the listeners from the first frame that changed. Replace swaps in a capture
 * read in full and notifies once. Frames are decoded from their stored bytes only when asked for.
 */
#include "decoder/frames/capture_frames.h"

#include <algorithm>
#include <utility>

#include "decoder/capture/kiss.h"
#include "decoder/frames/telemetry_values.h"

namespace tavrik {

CaptureFrames::CaptureFrames(std::string source_name)
    : source_name_(std::move(source_name)), lists_(std::make_unique<CaptureLists>()) {}

void CaptureFrames::ReserveFor(std::uint64_t capture_size) {
  lists_->ReserveFor(capture_size);
  // Only reserved: a page costs nothing until a frame's index lands on it,
  // and the indices are never copied as they grow.
  own_timestamp_.reserve(CaptureLists::MostFrames(capture_size));
}

void CaptureFrames::OnRecord(const KssRecord& record) {
  lists_->Add(record);
  if (const auto pair = pairing_.OnRecord(record.telemetry, record.command == kTimestampCommand)) {
    TakePair(*pair);
  }
}

void CaptureFrames::EndOfInput() {
  if (const auto pair = pairing_.EndOfInput()) TakePair(*pair);
}

void CaptureFrames::TakePair(const TimestampPairing::Pair& pair) {
  // Pairs come in frame order: this is the frame after the last one paired.
  own_timestamp_.push_back(pair.timestamp);
  changed_from_ = std::min(changed_from_, pair.frame);
}

bool CaptureFrames::Append(std::span<const std::uint8_t> records) {
  const std::int32_t frames_before = FrameCount();
  // Starting at the old count makes only new frames count as changed, unless a pair lands earlier.
  // For example, with 10 frames before, a pair for frame 7 (from 0) sets 7, and NotifyChanged gets
  // 8.
  changed_from_ = frames_before;
  KssParser parser(*this);
  parser.Feed(records);
  if (changed_from_ < FrameCount()) NotifyChanged(changed_from_ + 1);
  return FrameCount() > frames_before;
}

void CaptureFrames::Replace(CaptureFrames& other) {
  std::swap(source_name_, other.source_name_);
  std::swap(lists_, other.lists_);
  std::swap(pairing_, other.pairing_);
  std::swap(own_timestamp_, other.own_timestamp_);
  NotifyReplaced();
}

ReceptionTime CaptureFrames::Reception(std::int32_t timestamp) const {
  // -1 marks a frame with no timestamp record of its own, which gives an unknown time.
  if (timestamp < 0) return {};
  return ReadReceptionTime(lists_->TimestampRecords.Bytes(static_cast<std::size_t>(timestamp)));
}

ReceptionTime CaptureFrames::OwnReception(std::int32_t number) const {
  const auto index = static_cast<std::size_t>(number - 1);
  // Frames not yet paired lie past the end of own_timestamp_ and also get no time.
  return index < own_timestamp_.size() ? Reception(own_timestamp_[index]) : ReceptionTime{};
}

FrameRecord CaptureFrames::Frame(std::int32_t number) const {
  FrameRecord record;
  record.number = number;
  record.reception = OwnReception(number);
  record.values = DecodeTelemetry(lists_->TelemetryFrames.Bytes(static_cast<std::size_t>(number - 1)));
  return record;
}

std::vector<std::uint8_t> CaptureFrames::FrameBytes(std::int32_t number) const {
  const std::span<const std::uint8_t> bytes =
      lists_->TelemetryFrames.Bytes(static_cast<std::size_t>(number - 1));
  return {bytes.begin(), bytes.end()};
}

}  // namespace tavrik
