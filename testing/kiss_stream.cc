/*
 * Appends KISS records to one byte vector, and each method returns the stream so that calls chain.
 */
#include "kiss_stream.h"

#include "decoder/capture/capture_records.h"

namespace tavrik::testing {

KissStream& KissStream::Command(std::uint8_t port, std::uint8_t command,
                                std::span<const std::uint8_t> data) {
  // The type byte holds the port in its high nibble and the command in its low one: port 1 with
  // command 9 gives 0x19.
  AppendDataRecord(data, static_cast<std::uint8_t>(port << 4 | command), bytes_);
  return *this;
}

KissStream& KissStream::Frame(std::span<const std::uint8_t> data, std::uint8_t port) {
  return Command(port, kDataFrameCommand, data);
}

KissStream& KissStream::ServerTime(std::uint64_t milliseconds, std::uint8_t port) {
  std::uint8_t bytes[8];
  // Byte 0 takes bits 63..56 and byte 7 takes bits 7..0, which makes the value big-endian.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(milliseconds >> (56 - 8 * i));
  return Command(port, kTimestampCommand, bytes);
}

KissStream& KissStream::Raw(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

}  // namespace tavrik::testing
