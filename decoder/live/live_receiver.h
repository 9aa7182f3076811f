// LiveReceiver: the command line's transport of a live reception: a
// blocking TCP connection to one KISS server. It connects, reads, and
// moves each connection event and the bytes read into a KissStreamReader,
// which cuts them into frames and hands them to its sinks as soon as their
// closing FEND arrives. When the server is not there, refuses or drops the
// connection, it tries again after the reader's delays, until it is
// stopped.
//
// Run blocks the calling thread until the StopSignal is requested, from
// a signal handler or another thread.
#ifndef TAVRIK_DECODER_LIVE_LIVE_RECEIVER_H_
#define TAVRIK_DECODER_LIVE_LIVE_RECEIVER_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decoder/live/kiss_server_address.h"
#include "decoder/live/kiss_stream_reader.h"
#include "decoder/live/stop_signal.h"
#include "decoder/live/tcp_connection.h"

namespace tavrik {

// What the receiver tells of its connection, on the thread that runs it.
class LiveEvents {
 public:
  virtual ~LiveEvents() = default;
  virtual void Connected() {}
  // An attempt failed for `reason`; the next one comes after `retry_in`.
  virtual void ConnectFailed(const std::string& /*reason*/,
                             std::chrono::milliseconds /*retry_in*/) {}
  // The connection ended for `reason`; `frame_cut` when it ended inside a
  // frame, which was discarded. The next attempt comes after `retry_in`
  // (0: at once).
  virtual void Disconnected(const std::string& /*reason*/, bool /*frame_cut*/,
                            std::chrono::milliseconds /*retry_in*/) {}
};

// The wait before the next attempt; false when a stop came during it.
using RetryWait = std::function<bool(std::chrono::milliseconds delay)>;

struct LiveReceiverOptions {
  RetryWait wait;  // empty: sleeps, ended by the stop signal
  std::chrono::milliseconds connect_timeout{10000};
};

inline constexpr char kClosedByServer[] = "closed by the server";

class LiveReceiver {
 public:
  // `reader`, `events` and `stop` must outlive the receiver.
  LiveReceiver(KissServerAddress address, KissStreamReader& reader, LiveEvents& events,
               const StopSignal& stop, LiveReceiverOptions options = {});

  // Receives until a stop is requested. An exception out of the reader's
  // Feed (not a sink's DecoderError, which the reader reports) ends the
  // run (the connection is closed) and comes out of it.
  void Run();

  const KissServerAddress& Address() const { return address_; }

 private:
  // A connection, or nothing: when stopped, or with `failure` set.
  std::optional<TcpConnection> Connect(std::string& failure);
  // Reads `connection` into the reader until it ends; why it ended
  // (nothing when stopped).
  std::string Receive(TcpConnection& connection);
  bool Wait(std::chrono::milliseconds delay);

  const KissServerAddress address_;
  KissStreamReader& reader_;
  LiveEvents& events_;
  const StopSignal& stop_;
  LiveReceiverOptions options_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_LIVE_RECEIVER_H_
