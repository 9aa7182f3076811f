// KissServerAddress: where a sound modem's KISS TCP server listens, as the
// user writes it: HOST:PORT, the host a name ("localhost"), an IPv4
// address, or an IPv6 address in brackets ("[::1]:8001").
#ifndef TAVRIK_DECODER_LIVE_KISS_SERVER_ADDRESS_H_
#define TAVRIK_DECODER_LIVE_KISS_SERVER_ADDRESS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrik {

struct KissServerAddress {
  std::string host;  // an IPv6 address without its brackets
  std::uint16_t port = 0;

  // HOST:PORT again, an IPv6 host in brackets.
  std::string Text() const;

  bool operator==(const KissServerAddress&) const = default;
};

// Reads HOST:PORT, the port a number from 1 to 65535. Throws DecoderError
// saying what is wrong. A name is not looked up here.
KissServerAddress ParseKissServerAddress(std::string_view text);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_KISS_SERVER_ADDRESS_H_
