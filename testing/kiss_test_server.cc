/*
 * Holds a listening socket and at most one accepted connection as plain descriptors, each -1 while
 * closed. Listen binds the loopback address on port_, which starts at 0 so the system picks a
 * port; it then keeps the port it got, so a Listen after StopListening binds the same one. Accept
 * replaces the connection, Send writes to it piece by piece with a poll before each send, and Drop
 * or WaitForClientClose end it.
 */
#include "kiss_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tavrik::testing {
namespace {

// The limit on each poll for a writable connection in Send.
constexpr int kSendTimeoutMs = 10000;

// Reads errno when it throws, so a caller must not disturb the failing call's errno before calling
// it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("KissTestServer: " + what + ": " + std::strerror(errno));
}

}  // namespace

KissTestServer::KissTestServer(const std::string& loopback) : loopback_(loopback) { Listen(); }

KissTestServer::~KissTestServer() { StopListening(); }

std::string KissTestServer::Address() const {
  // An address with a colon is IPv6 and takes brackets so that its port stays apart, as in
  // [::1]:5000.
  const bool ipv6 = loopback_.find(':') != std::string::npos;
  return (ipv6 ? "[" + loopback_ + "]" : loopback_) + ":" + std::to_string(port_);
}

void KissTestServer::Listen() {
  const bool ipv6 = loopback_.find(':') != std::string::npos;
  sockaddr_storage storage{};
  socklen_t size;
  if (ipv6) {
    auto& address = reinterpret_cast<sockaddr_in6&>(storage);
    address.sin6_family = AF_INET6;
    // On the first call port_ is 0 and the system picks a port; on later calls it is the port kept
    // from that first call.
    address.sin6_port = htons(port_);
    if (::inet_pton(AF_INET6, loopback_.c_str(), &address.sin6_addr) != 1) Fail("bad address");
    size = sizeof address;
  } else {
    auto& address = reinterpret_cast<sockaddr_in&>(storage);
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    if (::inet_pton(AF_INET, loopback_.c_str(), &address.sin_addr) != 1) Fail("bad address");
    size = sizeof address;
  }
  listener_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) Fail("socket");
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&storage), size) != 0 ||
      ::listen(listener_, 4) != 0) {
    // close may change errno, so the error from bind or listen is saved and put back for Fail.
    const int error = errno;
    ::close(listener_);
    listener_ = -1;
    errno = error;
    Fail("cannot listen on " + loopback_);
  }
  if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&storage), &size) != 0)
    Fail("getsockname");
  // Reads back the port actually bound, which Address and any later Listen use.
  port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6&>(storage).sin6_port
                     : reinterpret_cast<sockaddr_in&>(storage).sin_port);
}

void KissTestServer::StopListening() {
  Drop();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

bool KissTestServer::Accept(std::chrono::milliseconds timeout) {
  // Only one connection is kept, so an earlier one is closed first.
  Drop();
  pollfd listening{listener_, POLLIN, 0};
  if (::poll(&listening, 1, static_cast<int>(timeout.count())) != 1) return false;
  // The connection is nonblocking, so send and recv never block; every wait goes through poll with
  // a limit.
  connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (connection_ < 0) return false;
  const int on = 1;
  ::setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

bool KissTestServer::Send(std::span<const std::uint8_t> bytes, std::size_t piece) {
  if (connection_ < 0) return false;
  // A piece size of 0 becomes 1, so each pass takes at least one byte and the loop moves on.
  piece = std::max<std::size_t>(piece, 1);
  while (!bytes.empty()) {
    std::span<const std::uint8_t> part = bytes.first(std::min(piece, bytes.size()));
    bytes = bytes.subspan(part.size());
    while (!part.empty()) {
      pollfd writable{connection_, POLLOUT, 0};
      if (::poll(&writable, 1, kSendTimeoutMs) != 1) return false;
      // With MSG_NOSIGNAL, a client that has gone makes send fail with an error instead of raising
      // SIGPIPE.
      const ssize_t sent = ::send(connection_, part.data(), part.size(), MSG_NOSIGNAL);
      // A retry goes back through the poll first.
      if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (sent <= 0) return false;
      part = part.subspan(static_cast<std::size_t>(sent));
    }
  }
  return true;
}

bool KissTestServer::WaitForClientClose(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (connection_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{connection_, POLLIN, 0};
    // A deadline already passed, or no readable event in the time left, means the client did not
    // close.
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) != 1)
      return false;
    char byte;
    const ssize_t count = ::recv(connection_, &byte, 1, 0);
    // A recv of 0 is an orderly close, and a hard error counts as closed too. A data byte is read
    // and discarded, and the loop polls again.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return true;
  }
  return true;
}

void KissTestServer::Drop() {
  if (connection_ >= 0) ::close(connection_);
  connection_ = -1;
}

}  // namespace tavrik::testing
