// CaptureFrames: a capture as a frame store: the lists the main window
// keeps of it (CaptureLists) and, for each telemetry frame, the timestamp
// record it is shown with (TimestampPairing). Records come in as they are
// parsed, from a file being opened or from a live reception; a frame is
// decoded only when it is asked for.
#ifndef TAVRIK_DECODER_FRAMES_CAPTURE_FRAMES_H_
#define TAVRIK_DECODER_FRAMES_CAPTURE_FRAMES_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "decoder/capture/capture_lists.h"
#include "decoder/capture/kss_parser.h"
#include "decoder/frames/frame_store.h"
#include "decoder/frames/reception_time.h"
#include "decoder/frames/timestamp_pairing.h"

namespace tavrik {

class CaptureFrames : public FrameStore, public RecordHandler {
 public:
  explicit CaptureFrames(std::string source_name = {});

  // Sizes the lists once for a capture of `capture_size` bytes.
  void ReserveFor(std::uint64_t capture_size);

  // Sorts the next record of the capture into the lists and pairs it. The
  // listeners are not told: a capture being read is told once, by Replace.
  void OnRecord(const KssRecord& record) override;
  // The capture has ended, whole or cut off (TimestampPairing::EndOfInput).
  void EndOfInput();

  // Sorts `records`, whole records (a received frame's), in as OnRecord
  // does, and tells the listeners what changed. Returns whether FrameCount
  // grew.
  bool Append(std::span<const std::uint8_t> records);

  // Takes the frames of `other` (a capture read in full) in place of its
  // own, which `other` gets, and tells the listeners.
  void Replace(CaptureFrames& other);

  const CaptureLists& Lists() const { return *lists_; }

  // The reception time of frame `number`'s own timestamp record; nothing
  // when it has none.
  ReceptionTime OwnReception(std::int32_t number) const;

  // FrameStore.
  std::int32_t FrameCount() const override { return lists_->FrameCount; }
  FrameRecord Frame(std::int32_t number) const override;
  std::vector<std::uint8_t> FrameBytes(std::int32_t number) const override;
  const std::string& SourceName() const override { return source_name_; }

 private:
  // Frame `frame` (from 0) is shown with timestamp record `timestamp`.
  void TakePair(const TimestampPairing::Pair& pair);
  ReceptionTime Reception(std::int32_t timestamp) const;

  std::string source_name_;
  std::unique_ptr<CaptureLists> lists_;
  TimestampPairing pairing_;
  // For each frame paired so far, the index in TimestampRecords of its own
  // timestamp record (-1: none).
  std::vector<std::int32_t> own_timestamp_;
  std::int32_t changed_from_ = 0;  // the first frame (from 0) an Append changed
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_CAPTURE_FRAMES_H_
