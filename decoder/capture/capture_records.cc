/*
 * Builds the bytes of .kss records: KISS escaping, data records framed by FEND with a command
 * byte, and timestamp records in numeric or text form. Each builder appends to a caller's vector,
 * so AppendReceivedFrameRecords can chain a numeric timestamp record and a data record into one
 * buffer. Both timestamp builders check their input and throw DecoderError before pushing any
 * byte, so a refused call leaves `out` unchanged.
 */
#include "decoder/capture/capture_records.h"

#include <string>

#include "decoder/capture/record_kinds.h"
#include "decoder/decoder_error.h"

namespace tavrik {

void AppendKissEscaped(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
  for (const std::uint8_t byte : bytes) {
    // An escaped byte takes two output bytes; for example {0xC0, 1} becomes 0xDB 0xDC 1, three
    // bytes.
    if (byte == kFend) {
      out.insert(out.end(), {kFesc, kTfend});
    } else if (byte == kFesc) {
      out.insert(out.end(), {kFesc, kTfesc});
    } else {
      out.push_back(byte);
    }
  }
}

std::vector<std::uint8_t> KissEscape(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> escaped;
  // The unescaped size is the least the output can need; each FEND or FESC adds one byte more.
  escaped.reserve(bytes.size());
  AppendKissEscaped(bytes, escaped);
  return escaped;
}

void AppendDataRecord(std::span<const std::uint8_t> unescaped, std::uint8_t command,
                      std::vector<std::uint8_t>& out) {
  out.push_back(kFend);
  out.push_back(command);
  AppendKissEscaped(unescaped, out);
  out.push_back(kFend);
}

void AppendNumericTimestampRecord(std::uint64_t milliseconds, std::vector<std::uint8_t>& out) {
  // The limit is 2^56, so the first of the eight bytes written below is always 0x00.
  if (milliseconds >= kNumericTimestampLimit) {
    throw DecoderError("numeric timestamp " + std::to_string(milliseconds) +
                                " does not fit in 56 bits");
  }
  out.push_back(kFend);
  out.push_back(kTimestampCommand);
  // Shifts 56, 48, ..., 0 give eight bytes, most significant first; 0x01807A1BC0DB becomes 00 00
  // 01 80 7A 1B C0 DB, with its C0 and DB left raw.
  for (int shift = 56; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(milliseconds >> shift));
  }
  out.push_back(kFend);
}

void AppendTextTimestampRecord(std::string_view text27, std::vector<std::uint8_t>& out) {
  if (text27.size() != kTextTimestampSize || !text27.ends_with("UTC") ||
      text27.find('\0') != std::string_view::npos) {
    throw DecoderError("text timestamp must be 27 characters ending in UTC, without NUL");
  }
  // The characters are viewed as bytes so the text goes through the same escaping as frame data.
  const auto* characters = reinterpret_cast<const std::uint8_t*>(text27.data());
  AppendDataRecord({characters, text27.size()}, kTimestampCommand, out);
}

void AppendReceivedFrameRecords(std::uint64_t reception_ms, std::span<const std::uint8_t> frame,
                                std::vector<std::uint8_t>& out) {
  // The timestamp goes first so that it precedes its frame; if it throws, the frame's record is
  // not written either.
  AppendNumericTimestampRecord(reception_ms, out);
  AppendDataRecord(frame, kDataFrameCommand, out);
}

}  // namespace tavrik
