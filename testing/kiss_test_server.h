// KissTestServer: a KISS TCP server of the tests' own, on the loopback
// address only (127.0.0.1, or ::1) and a port the system picks, driven
// step by step by the test: take the client's connection, send it bytes
// in pieces, drop it, stop listening and listen again on the same port as
// a restarted sound modem would. Every wait has a time limit.
#ifndef TAVRIK_TESTING_KISS_TEST_SERVER_H_
#define TAVRIK_TESTING_KISS_TEST_SERVER_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace tavrik::testing {

class KissTestServer {
 public:
  // Listens on `loopback` ("127.0.0.1" or "::1"). Throws std::runtime_error
  // when it cannot.
  explicit KissTestServer(const std::string& loopback = "127.0.0.1");
  ~KissTestServer();
  KissTestServer(const KissTestServer&) = delete;
  KissTestServer& operator=(const KissTestServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // "127.0.0.1:PORT" or "[::1]:PORT".
  std::string Address() const;

  // Waits up to `timeout` for the client's next connection, dropping the
  // one before; false when none came.
  bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Sends `bytes` on the connection, each piece of `piece` bytes in a send
  // of its own, segments going out at once. False when the client has
  // gone or a piece could not be sent within 10 s.
  bool Send(std::span<const std::uint8_t> bytes,
            std::size_t piece = std::numeric_limits<std::size_t>::max());

  // Closes the connection, as a server that goes away does.
  void Drop();

  // Waits up to `timeout` for the client to close the connection; false
  // when it did not.
  bool WaitForClientClose(std::chrono::milliseconds timeout);

  // Closes the listening socket too: connections are refused.
  void StopListening();
  // Listens on the same port again.
  void Listen();

 private:
  std::string loopback_;
  std::uint16_t port_ = 0;
  int listener_ = -1;
  int connection_ = -1;
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_KISS_TEST_SERVER_H_
