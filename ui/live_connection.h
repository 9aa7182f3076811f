// LiveConnection: the desktop program's transport of a live reception: a
// QTcpSocket to a sound modem's KISS TCP server, on the window thread. It
// only moves what happens into a KissStreamReader: the connection stands,
// the bytes read, the connection ended, an attempt failed. The reader
// hands the frames to its sinks; framesArrived() follows every read that
// brought any, so that the windows are drawn once for the frames that
// came together.
//
// When the server is not there, refuses, or drops the connection, the
// connection tries again after the reader's delays, until it is stopped.
// Keep-alive probes notice a server gone without a word.
#ifndef TAVRIK_UI_LIVE_CONNECTION_H_
#define TAVRIK_UI_LIVE_CONNECTION_H_

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/live/kiss_server_address.h"
#include "decoder/live/kiss_stream_reader.h"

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

  // Starts the first attempt. `reader` must outlive the connection; an
  // exception out of it (not a sink's DecoderError, which the reader
  // reports) stops the connection (failed()).
  LiveConnection(tavrik::KissServerAddress server, tavrik::KissStreamReader& reader,
                 QObject* parent = nullptr);
  ~LiveConnection() override;

  // Closes the connection, or ends the wait for it, for good; a frame half
  // received is discarded.
  void Stop();

  const tavrik::KissServerAddress& Server() const { return server_; }
  // The reader it feeds, with the counts of the reception.
  const tavrik::KissStreamReader& Reader() const { return reader_; }
  Phase CurrentPhase() const { return phase_; }
  // Since when the connection stands, in milliseconds since the epoch by
  // the reader's clock; while connected.
  std::optional<std::uint64_t> ConnectedSinceMs() const { return connected_since_ms_; }
  // While waiting: why the last attempt failed or the connection ended,
  // whether it had stood, and the whole seconds left until the next try.
  const std::string& Reason() const { return reason_; }
  bool WasConnected() const { return was_connected_; }
  // Whether the connection ever stood; if not, Reason() tells why the
  // last attempt failed, if one did.
  bool EverConnected() const { return ever_connected_; }
  std::chrono::seconds RetryIn() const;

 signals:
  // The phase changed, or a second of the wait went by.
  void stateChanged();
  // Frames were handed on.
  void framesArrived();
  // The reader failed with `message`; the connection has stopped.
  void failed(const QString& message);

 private:
  void Attempt();
  void Connected();
  void Readable();
  // The attempt or the connection ended for `reason`.
  void Ended(const std::string& reason);
  void WaitToRetry(std::chrono::milliseconds delay);

  const tavrik::KissServerAddress server_;
  tavrik::KissStreamReader& reader_;
  QTcpSocket* socket_;
  QTimer retry_timer_;
  QTimer countdown_timer_;  // a tick a second while waiting
  QTimer connect_timer_;    // bounds an attempt
  std::vector<std::uint8_t> buffer_;
  Phase phase_ = Phase::kConnecting;
  std::optional<std::uint64_t> connected_since_ms_;
  std::string reason_;
  bool was_connected_ = false;
  bool ever_connected_ = false;
  std::chrono::steady_clock::time_point retry_at_;
};

#endif  // TAVRIK_UI_LIVE_CONNECTION_H_
