// TcpConnection: one TCP connection to a KISS server, made to a name, an
// IPv4 or an IPv6 address, and read with waits that a StopSignal ends.
// The connection asks the system for keep-alive probes, so that a server
// gone without a word (a cable pulled, a machine off) is noticed within
// about two minutes. The socket is closed with the object.
#ifndef TAVRIK_DECODER_LIVE_TCP_CONNECTION_H_
#define TAVRIK_DECODER_LIVE_TCP_CONNECTION_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "decoder/live/kiss_server_address.h"
#include "decoder/live/stop_signal.h"

namespace tavrik {

// Asks the system for the keep-alive probes of a KISS server's connection
// on the connected socket `fd`: after 60 s of silence, then every 10 s, the
// connection failing after six unanswered.
void EnableKeepAlive(int fd);

class TcpConnection {
 public:
  // Connects to `address`, trying each address its host resolves to in
  // turn, each attempt for up to `timeout`. Nothing when `stop` is
  // requested first. Throws DecoderError with the reason the host could
  // not be resolved or its last address failed ("Connection refused",
  // "Connection timed out", ...).
  static std::optional<TcpConnection> Connect(const KissServerAddress& address,
                                              const StopSignal& stop,
                                              std::chrono::milliseconds timeout);

  TcpConnection(TcpConnection&& other) noexcept;
  TcpConnection& operator=(TcpConnection&&) = delete;
  ~TcpConnection();

  // Waits for bytes and reads what has come, up to `buffer.size()` (not 0):
  // their count, 0 once the server has closed the connection, nothing when
  // `stop` is requested. Throws DecoderError when the connection fails
  // ("Connection reset by peer", "Connection timed out", ...).
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer, const StopSignal& stop);

 private:
  explicit TcpConnection(int fd) : fd_(fd) {}

  int fd_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_TCP_CONNECTION_H_
