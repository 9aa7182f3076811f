// The writing side of the .kss format, as a capture program stores what it
// receives: KISS escaping and the three kinds of record. Every function
// appends the record's bytes to `out`, so that a caller can gather records
// in one buffer and write them at once.
#ifndef TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDS_H_
#define TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDS_H_

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "decoder/capture/kiss.h"

namespace tavrik {

// Numeric timestamps are stored as eight raw bytes whose first byte is 0x00.
inline constexpr std::uint64_t kNumericTimestampLimit = std::uint64_t{1} << 56;

// KISS escaping: FEND becomes FESC TFEND, FESC becomes FESC TFESC, every
// other byte is kept as it is.
void AppendKissEscaped(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> KissEscape(std::span<const std::uint8_t> bytes);

// FEND, `command`, `unescaped` KISS-escaped, FEND.
void AppendDataRecord(std::span<const std::uint8_t> unescaped, std::uint8_t command,
                      std::vector<std::uint8_t>& out);

// A timestamp record holding `milliseconds` since 1970-01-01 UTC as eight
// raw big-endian bytes, never escaped. Throws DecoderError unless
// milliseconds < kNumericTimestampLimit.
void AppendNumericTimestampRecord(std::uint64_t milliseconds, std::vector<std::uint8_t>& out);

// A timestamp record holding `text27`, escaped like data. Throws
// DecoderError unless it is 27 characters ending in "UTC" with no
// 0x00 among them (a 0x00 would start a raw run when the record is read).
void AppendTextTimestampRecord(std::string_view text27, std::vector<std::uint8_t>& out);

// A frame received from a KISS server, as a capture program stores it:
// a numeric timestamp record of `reception_ms`, then `frame` (the frame's
// data, un-escaped, without its type byte) as a data record with command
// 0x00, whatever the port it came on. Throws DecoderError unless
// reception_ms < kNumericTimestampLimit.
void AppendReceivedFrameRecords(std::uint64_t reception_ms, std::span<const std::uint8_t> frame,
                                std::vector<std::uint8_t>& out);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDS_H_
