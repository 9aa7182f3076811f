// KissStream: the bytes a sound modem's KISS TCP server sends, built frame
// by frame with the decoder's own record writer: FEND, the type byte, the
// data KISS-escaped, FEND.
#ifndef TAVRIK_TESTING_KISS_STREAM_H_
#define TAVRIK_TESTING_KISS_STREAM_H_

#include <cstdint>
#include <span>
#include <vector>

namespace tavrik::testing {

class KissStream {
 public:
  // A data frame (command 0) on `port`.
  KissStream& Frame(std::span<const std::uint8_t> data, std::uint8_t port = 0);
  // A frame of any `command`.
  KissStream& Command(std::uint8_t port, std::uint8_t command, std::span<const std::uint8_t> data);
  // The server's own timestamp frame (command 9): `milliseconds` as eight
  // big-endian bytes, escaped like any data.
  KissStream& ServerTime(std::uint64_t milliseconds, std::uint8_t port = 0);
  // `bytes` exactly as given.
  KissStream& Raw(std::span<const std::uint8_t> bytes);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_KISS_STREAM_H_
