/*
 * Turns HOST:PORT text into a KissServerAddress and back. The parser splits a bracketed host at
 * its closing bracket and any other host at the last colon. It throws a DecoderError quoting the
 * text for a malformed form, an empty host or a bad port.
 */
#include "decoder/live/kiss_server_address.h"

#include <charconv>

#include "decoder/decoder_error.h"

namespace tavrik {

std::string KissServerAddress::Text() const {
  // The parser rejects a colon outside brackets, so a colon here marks IPv6: host "::1" with port
  // 8105 gives "[::1]:8105".
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

KissServerAddress ParseKissServerAddress(std::string_view text) {
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) of
  // "'" + std::string(text).
  std::string quoted(1, '\'');
  quoted.append(text).push_back('\'');
  std::string_view host;
  std::string_view port;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    // The size test keeps text[close + 1] from being read past the end, as in "[::1]".
    if (close == std::string_view::npos || close + 1 == text.size() || text[close + 1] != ':') {
      throw DecoderError(quoted + " is not [IPv6 address]:PORT");
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    // Uses rfind, so "::1:8001" splits into host "::1" and port "8001", which the next check
    // rejects.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) throw DecoderError(quoted + " is not HOST:PORT");
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) {
      throw DecoderError(quoted + ": an IPv6 address goes in brackets, as in [::1]:8001");
    }
  }
  if (host.empty()) throw DecoderError(quoted + " names no host");
  unsigned number = 0;
  // from_chars takes no sign or spaces, so "+80", "-1" and "" fail. An end short of the port's end
  // catches "80x".
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
    throw DecoderError(quoted + ": the port must be a number from 1 to 65535");
  }
  return {std::string(host), static_cast<std::uint16_t>(number)};
}

}  // namespace tavrik
