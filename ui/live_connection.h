// LiveConnection: the desktop program's connection to a sound modem's KISS
// TCP server, a QTcpSocket on the window thread. What the server sends is
// cut into frames (KissDeframer) and timed (FrameReception), and each data
// frame goes to a FrameSink as soon as its closing FEND has
// come; framesArrived() follows every read that brought any, so that the
// windows are drawn once for the frames that came together.
//
// When the server is not there, refuses, or drops the connection, the
// connection tries again after the ReconnectBackoff's delays, until it is
// stopped. A frame cut by a dropped connection is discarded; every frame
// before it has been handed on. Keep-alive probes notice a server gone
// without a word.
#ifndef TAVRIK_UI_LIVE_CONNECTION_H_
#define TAVRIK_UI_LIVE_CONNECTION_H_

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/live/frame_reception.h"
#include "decoder/live/kiss_deframer.h"
#include "decoder/live/kiss_server_address.h"
#include "decoder/live/reconnect_backoff.h"

class QTcpSocket;

class LiveConnection : public QObject {
  Q_OBJECT

 public:
  enum class Phase {
    kConnecting,
    kConnected,
    kWaiting,  // for the next attempt, after a failed one or a lost connection
    kStopped,
  };

  // How long an attempt may take before it counts as failed.
  static constexpr std::chrono::milliseconds kConnectTimeout{10000};

  // Starts the first attempt. `sink` must outlive the connection; an
  // exception from it stops the connection (failed()). `clock` gives the
  // reception times of frames the server does not time itself.
  LiveConnection(tavrik::KissServerAddress server, tavrik::FrameSink& sink,
                 tavrik::UtcClock clock = tavrik::SystemUtcMilliseconds, QObject* parent = nullptr);
  ~LiveConnection() override;

  // Closes the connection, or ends the wait for it, for good; a frame half
  // received is discarded.
  void Stop();

  const tavrik::KissServerAddress& Server() const { return server_; }
  Phase CurrentPhase() const { return phase_; }
  // Since when the connection stands, in milliseconds since the epoch;
  // while connected.
  std::optional<std::uint64_t> ConnectedSinceMs() const { return connected_since_ms_; }
  // While waiting: why the last attempt failed or the connection ended,
  // whether it had stood, and the whole seconds left until the next try.
  const std::string& Reason() const { return reason_; }
  bool WasConnected() const { return was_connected_; }
  std::chrono::seconds RetryIn() const;

  const tavrik::KissDeframerCounts& Deframed() const { return deframer_.Counts(); }
  const tavrik::ReceptionCounts& Received() const { return reception_.Counts(); }

 signals:
  // The phase changed, or a second of the wait went by.
  void stateChanged();
  // Frames were handed on.
  void framesArrived();
  // The sink failed with `message`; the connection has stopped.
  void failed(const QString& message);

 private:
  void Attempt();
  void Connected();
  void Readable();
  // The attempt or the connection ended for `reason`.
  void Ended(const std::string& reason);
  void WaitToRetry(std::chrono::milliseconds delay);

  const tavrik::KissServerAddress server_;
  tavrik::UtcClock clock_;
  QTcpSocket* socket_;
  QTimer retry_timer_;
  QTimer countdown_timer_;  // a tick a second while waiting
  QTimer connect_timer_;    // bounds an attempt
  tavrik::FrameReception reception_;
  tavrik::KissDeframer deframer_{reception_};
  tavrik::ReconnectBackoff backoff_;
  std::vector<std::uint8_t> buffer_;
  Phase phase_ = Phase::kConnecting;
  std::optional<std::uint64_t> connected_since_ms_;
  std::string reason_;
  bool was_connected_ = false;
  std::uint64_t frames_at_connect_ = 0;
  std::chrono::steady_clock::time_point retry_at_;
};

#endif  // TAVRIK_UI_LIVE_CONNECTION_H_
