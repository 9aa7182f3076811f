/*
 * Parses a recording with the decoder's KssParser into a PairReader, which expects records to
 * alternate. A numeric timestamp record's milliseconds are held until the next record, which must
 * be a data frame; that frame is un-escaped into a RecordedFrame with the held time. Error
 * messages name the record by its index from 0. ReceivedFrameRecords goes the other way and writes
 * a frame as its two records.
 */
#include "recorded_frames.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "decoder/capture/capture_records.h"
#include "decoder/decoder_error.h"
#include "decoder/capture/kiss.h"
#include "decoder/capture/kiss_unescape.h"
#include "decoder/capture/kss_parser.h"
#include "decoder/frames/reception_time.h"
#include "scratch_directory.h"

namespace tavrik::testing {
namespace {

class PairReader : public RecordHandler {
 public:
  void OnRecord(const KssRecord& record) override {
    // records_ counts every record of both kinds from 0, for the message.
    const std::string where = "record " + std::to_string(records_++) + ": ";
    if (!timestamp_) {
      const ReceptionTime time = ReadReceptionTime(record.data);
      if (record.command != kTimestampCommand || time.kind != ReceptionTime::Kind::kNumeric) {
        throw std::runtime_error(where + "not a numeric timestamp record");
      }
      timestamp_ = time.milliseconds;
      return;
    }
    if (record.command != kDataFrameCommand) {
      throw std::runtime_error(where + "not a data record with command 0x00");
    }
    RecordedFrame frame{*timestamp_, {}};
    KissUnescape(record.data, frame.data);
    frames.push_back(std::move(frame));
    // Clearing the held time makes the next record a timestamp again.
    timestamp_.reset();
  }

  void End() const {
    // A timestamp still held at the end means the last pair is only half there.
    if (timestamp_) throw std::runtime_error("a timestamp record without its frame at the end");
  }

  std::vector<RecordedFrame> frames;

 private:
  std::size_t records_ = 0;
  std::optional<std::uint64_t> timestamp_;
};

}  // namespace

void PrintTo(const RecordedFrame& frame, std::ostream* out) {
  // GoogleTest prints a failed comparison with this: the time, then each byte as two upper-case
  // hex digits, as in {1200 ms, 0A FF}.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  *out << "{" << frame.reception_ms << " ms,";
  for (const std::uint8_t byte : frame.data)
    *out << ' ' << kDigits[byte >> 4] << kDigits[byte & 15];
  *out << "}";
}

std::vector<std::uint8_t> ReceivedFrameRecords(const RecordedFrame& frame) {
  std::vector<std::uint8_t> records;
  AppendReceivedFrameRecords(frame.reception_ms, frame.data, records);
  return records;
}

std::vector<RecordedFrame> RecordedFrames(std::span<const std::uint8_t> recording) {
  PairReader reader;
  // No bytes means no frames, and the parser is never called.
  if (recording.empty()) return {};
  KssParser parser(reader);
  parser.Feed(recording);
  try {
    // Finish throws DecoderError when the bytes of an unfinished record are left over. It is
    // rethrown as std::runtime_error, so every failure here has that one type.
    parser.Finish();
  } catch (const DecoderError& error) {
    throw std::runtime_error(std::string("the recording is cut inside a record: ") + error.what());
  }
  // This runs after Finish, so a cut record is reported before a missing frame.
  reader.End();
  return reader.frames;
}

std::vector<RecordedFrame> ReadRecordedFrames(const std::filesystem::path& path) {
  return RecordedFrames(ReadFileBytes(path));
}

}  // namespace tavrik::testing
