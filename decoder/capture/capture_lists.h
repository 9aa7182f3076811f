// CaptureLists: what the window keeps of an opened capture, sorted out of
// its records as they are parsed: the telemetry frames as stored (still
// KISS-escaped) and un-escaped, the timestamp records, and the number of
// telemetry frames.
#ifndef TAVRIK_DECODER_CAPTURE_CAPTURE_LISTS_H_
#define TAVRIK_DECODER_CAPTURE_CAPTURE_LISTS_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "decoder/capture/hex_text_list.h"
#include "decoder/capture/kss_parser.h"
#include "decoder/capture/stored_frame_list.h"

namespace tavrik {

struct CaptureLists {
  CaptureLists() = default;
  // Not movable: StoredFrames refers to TelemetryFrames.
  CaptureLists(const CaptureLists&) = delete;
  CaptureLists& operator=(const CaptureLists&) = delete;

  HexTextList TelemetryFrames;                       // the telemetry frames un-escaped, in capture order
  StoredFrameList StoredFrames{TelemetryFrames};     // entry i is TelemetryFrames entry i as stored
  HexTextList TimestampRecords;                      // records with command byte 0x09
  std::int32_t FrameCount = 0;                  // entries in StoredFrames

  // Sizes the lists once for a capture of `capture_size` bytes, which can
  // never hold more than that in records.
  void ReserveFor(std::uint64_t capture_size);
  // The telemetry frames ReserveFor makes room for: as many as a capture
  // of `capture_size` bytes can hold, within the memory a reservation may
  // take.
  static std::size_t MostFrames(std::uint64_t capture_size);

  // Sorts one record in: a telemetry frame into StoredFrames and, un-escaped,
  // TelemetryFrames; a record with command byte 0x09 into TimestampRecords
  // (a record can land in both). Returns whether it was a telemetry frame.
  bool Add(const KssRecord& record);


 private:
  std::vector<std::uint8_t> unescaped_;  // reused for every frame with escapes
};

// Called after each record with the frame count so far and whether that
// record was a telemetry frame.
using RecordReport = std::function<void(std::int32_t frame_count, bool telemetry)>;

// A RecordHandler that sorts every record into `lists` and reports it.
class CaptureCollector : public RecordHandler {
 public:
  // `lists` must outlive the collector; `report` may be empty.
  CaptureCollector(CaptureLists& lists, RecordReport report)
      : lists_(lists), report_(std::move(report)) {}

  void OnRecord(const KssRecord& record) override {
    const bool telemetry = lists_.Add(record);
    if (report_) report_(lists_.FrameCount, telemetry);
  }

 private:
  CaptureLists& lists_;
  RecordReport report_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_CAPTURE_LISTS_H_
