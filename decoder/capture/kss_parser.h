// KssParser: turns the bytes of a .kss capture, fed in chunks of any size as
// they come from a file or a socket, into records.
//
// A record is an opening byte (never examined), a command byte, data up to
// the closing FEND, and that FEND; the byte after a closing FEND is always
// the next record's opening byte. Inside a timestamp record (command 0x09)
// a data byte 0x00 starts a raw run of eight bytes taken as they are; the
// byte after a raw run ends the record when it is a FEND and is dropped
// otherwise. The data is handed on as stored, still KISS-escaped.
#ifndef TAVRIK_DECODER_CAPTURE_KSS_PARSER_H_
#define TAVRIK_DECODER_CAPTURE_KSS_PARSER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrik {

struct KssRecord {
  std::uint8_t command;
  std::span<const std::uint8_t> data;  // as stored; valid during the call only
  bool telemetry;                      // the stored data carries the telemetry marker
};

// Whoever takes the records, in capture order.
class RecordHandler {
 public:
  virtual ~RecordHandler() = default;
  virtual void OnRecord(const KssRecord& record) = 0;
};

class KssParser {
 public:
  // `handler` must outlive the parser.
  explicit KssParser(RecordHandler& handler) : handler_(handler) {}

  // Parses `bytes`, handing each record completed in them to the handler.
  // Never fails: only the end of the input can be wrong.
  void Feed(std::span<const std::uint8_t> bytes);

  // The end of the input. Throws DecoderError "Read beyond end of file"
  // where reading the same bytes one at a time would have asked for a byte
  // past the end: inside a record, after bytes that start a record without
  // completing it, or before the first record of an empty input.
  void Finish() const;

  std::uint64_t BytesFed() const { return bytes_fed_; }

 private:
  enum class State : std::uint8_t { kOpening, kCommand, kData, kTimestampData, kRawRun, kAfterRawRun };

  // The record in record_ (or `data` when it lies whole in the fed chunk)
  // is complete.
  void Complete(std::span<const std::uint8_t> data);

  RecordHandler& handler_;
  State state_ = State::kOpening;
  std::uint8_t command_ = 0;
  std::size_t raw_bytes_left_ = 0;
  std::vector<std::uint8_t> record_;  // data of a record that spans chunks
  std::uint64_t bytes_fed_ = 0;
  std::uint64_t records_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_KSS_PARSER_H_
