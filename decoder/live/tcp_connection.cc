/*
 * Connects to a KISS server and reads from it without blocking past a stop request. Connect
 * resolves the host, then ConnectTo tries each address with a non-blocking connect whose
 * completion is polled together with the stop pipe; the first success is returned, otherwise the
 * last failure is thrown. Read likewise polls the socket beside the stop descriptor before each
 * recv, so a stop ends either wait.
 */
#include "decoder/live/tcp_connection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "decoder/decoder_error.h"
#include "decoder/live/poll_wait.h"

namespace tavrik {
namespace {

DecoderError SystemError(int errno_value) { return DecoderError(std::strerror(errno_value)); }

struct AddressList {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

std::unique_ptr<addrinfo, AddressList> Resolve(const KissServerAddress& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port always comes from to_string as digits, so no service-name lookup is needed.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const int result =
      ::getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &list);
  // Only EAI_SYSTEM puts its reason in errno; the other codes are described by gai_strerror.
  if (result == EAI_SYSTEM) throw SystemError(errno);
  if (result != 0) throw DecoderError(::gai_strerror(result));
  return std::unique_ptr<addrinfo, AddressList>(list);
}

// One attempt: the connected socket, -1 when stopped; throws the reason it
// failed.
int ConnectTo(const addrinfo& candidate, const StopSignal& stop,
              std::chrono::milliseconds timeout) {
  const int fd = ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          candidate.ai_protocol);
  if (fd < 0) throw SystemError(errno);
  // Closes the socket on every throw; set to -1 once the socket is handed to the caller.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{fd};
  // A non-blocking connect normally returns EINPROGRESS, and its completion shows up as POLLOUT.
  if (::connect(fd, candidate.ai_addr, candidate.ai_addrlen) != 0 && errno != EINPROGRESS) {
    throw SystemError(errno);
  }
  pollfd fds[] = {{fd, POLLOUT, 0}, {stop.Descriptor(), POLLIN, 0}};
  // A result of 0 means neither the socket nor the stop pipe became ready within `timeout`.
  if (PollFor(fds, timeout) == 0) throw SystemError(ETIMEDOUT);
  // Stop is checked before the socket's outcome, so a stop wins even when the connect also
  // finished.
  if (stop.Requested()) return -1;
  int error = 0;
  socklen_t size = sizeof error;
  // POLLOUT only says the attempt ended; SO_ERROR tells whether it succeeded, for example
  // ECONNREFUSED.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) throw SystemError(errno);
  if (error != 0) throw SystemError(error);
  EnableKeepAlive(fd);
  closer.fd = -1;
  return fd;
}

}  // namespace

void EnableKeepAlive(int fd) {
  constexpr int kIdleSeconds = 60;
  constexpr int kIntervalSeconds = 10;
  constexpr int kProbes = 6;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kIdleSeconds, sizeof(int));
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kIntervalSeconds, sizeof(int));
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kProbes, sizeof(int));
}

std::optional<TcpConnection> TcpConnection::Connect(const KissServerAddress& address,
                                                    const StopSignal& stop,
                                                    std::chrono::milliseconds timeout) {
  if (stop.Requested()) return std::nullopt;
  const auto list = Resolve(address);
  std::optional<DecoderError> last_failure;
  for (const addrinfo* candidate = list.get(); candidate != nullptr;
       candidate = candidate->ai_next) {
    try {
      const int fd = ConnectTo(*candidate, stop, timeout);
      if (fd < 0) return std::nullopt;
      return TcpConnection(fd);
    } catch (const DecoderError& failure) {
      last_failure = failure;
    }
  }
  // When no address was tried, the message thrown is gai_strerror's for EAI_NONAME.
  throw last_failure.value_or(DecoderError(::gai_strerror(EAI_NONAME)));
}

// The moved-from object gets -1, so its destructor closes nothing.
TcpConnection::TcpConnection(TcpConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TcpConnection::~TcpConnection() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> TcpConnection::Read(std::span<std::uint8_t> buffer,
                                               const StopSignal& stop) {
  for (;;) {
    pollfd fds[] = {{fd_, POLLIN, 0}, {stop.Descriptor(), POLLIN, 0}};
    // Waits without a timeout; the keep-alive probes are what end a connection whose server has
    // gone silent.
    PollFor(fds, std::chrono::milliseconds(-1));
    if (stop.Requested()) return std::nullopt;
    const ssize_t count = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (count >= 0) return static_cast<std::size_t>(count);
    // EAGAIN after a wakeup with nothing to read loops back to poll.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) throw SystemError(errno);
  }
}

}  // namespace tavrik
