/*
 * Keeps a reconnecting TCP link on Qt's event loop: the constructor wires the socket signals and
 * three timers, then calls Attempt(). A connect leads to Connected(), incoming data to Readable(),
 * and any error, disconnection or connect timeout to Ended(), which drains the remaining bytes and
 * schedules the next Attempt() through WaitToRetry(). Every handler checks phase_, so late or
 * repeated signals after an end or Stop() are dropped.
 */
#include "live_connection.h"

#include <QTcpSocket>
#include <algorithm>
#include <exception>
#include <span>

#include "decoder/live/live_receiver.h"
#include "decoder/live/tcp_connection.h"

namespace {

// Size of each read; Readable() loops, so a larger burst just takes several reads.
constexpr std::size_t kReadSize = 64 * 1024;
constexpr char kTimedOut[] = "Connection timed out";

}  // namespace

LiveConnection::LiveConnection(tavrik::KissServerAddress server, tavrik::KissStreamReader& reader,
                               QObject* parent)
    : QObject(parent),
      server_(std::move(server)),
      reader_(reader),
      socket_(new QTcpSocket(this)),
      buffer_(kReadSize) {
  // The retry and connect timers fire once per start; the countdown timer repeats each second
  // while waiting, so RetryIn() can be shown as it falls.
  retry_timer_.setSingleShot(true);
  connect_timer_.setSingleShot(true);
  countdown_timer_.setInterval(std::chrono::seconds(1));
  connect(&retry_timer_, &QTimer::timeout, this, &LiveConnection::Attempt);
  connect(&countdown_timer_, &QTimer::timeout, this, &LiveConnection::stateChanged);
  connect(&connect_timer_, &QTimer::timeout, this, [this] { Ended(kTimedOut); });
  connect(socket_, &QTcpSocket::connected, this, &LiveConnection::Connected);
  connect(socket_, &QTcpSocket::readyRead, this, &LiveConnection::Readable);
  connect(socket_, &QAbstractSocket::errorOccurred, this,
          [this](QAbstractSocket::SocketError error) {
            // A remote close gets the same reason as a plain disconnection, so the pair reads
            // alike whichever of them arrives first.
            Ended(error == QAbstractSocket::RemoteHostClosedError
                      ? std::string(tavrik::kClosedByServer)
                      : socket_->errorString().toStdString());
          });
  connect(socket_, &QAbstractSocket::disconnected, this,
          [this] { Ended(tavrik::kClosedByServer); });
  Attempt();
}

LiveConnection::~LiveConnection() {
  // The socket outlives this object's members: it must not call back.
  phase_ = Phase::kStopped;
  socket_->abort();
}

void LiveConnection::Stop() {
  if (phase_ == Phase::kStopped) return;
  // The phase becomes kStopped before abort(), so Ended() ignores any end signal the abort raises.
  phase_ = Phase::kStopped;
  retry_timer_.stop();
  countdown_timer_.stop();
  connect_timer_.stop();
  socket_->abort();
  connected_since_ms_.reset();
  emit stateChanged();
}

std::chrono::seconds LiveConnection::RetryIn() const {
  if (phase_ != Phase::kWaiting) return std::chrono::seconds(0);
  const auto left = retry_at_ - std::chrono::steady_clock::now();
  // Rounds up, so 1.2 s left shows as 2; an overdue timer gives 0, not a negative count.
  return std::max(std::chrono::ceil<std::chrono::seconds>(left), std::chrono::seconds(0));
}

void LiveConnection::Attempt() {
  countdown_timer_.stop();
  phase_ = Phase::kConnecting;
  emit stateChanged();
  connect_timer_.start(kConnectTimeout);
  socket_->connectToHost(QString::fromStdString(server_.host), server_.port);
}

void LiveConnection::Connected() {
  connect_timer_.stop();
  phase_ = Phase::kConnected;
  ever_connected_ = true;
  reader_.Connected();
  connected_since_ms_ = reader_.Now();
  reason_.clear();
  tavrik::EnableKeepAlive(static_cast<int>(socket_->socketDescriptor()));
  emit stateChanged();
}

void LiveConnection::Readable() {
  const std::uint64_t frames_before = reader_.Received().frames;
  std::optional<QString> failure;
  for (;;) {
    const qint64 count =
        socket_->read(reinterpret_cast<char*>(buffer_.data()), static_cast<qint64>(buffer_.size()));
    // Zero means nothing is buffered and negative means a read error; either ends the drain.
    if (count <= 0) break;
    try {
      reader_.Feed(std::span<const std::uint8_t>(buffer_).first(static_cast<std::size_t>(count)));
    } catch (const std::exception& error) {
      failure = QString::fromLocal8Bit(error.what());
      break;
    }
  }
  // Stop comes before the signals, so receivers see kStopped, and frames fed before the throw are
  // still announced ahead of failed().
  if (failure) Stop();
  if (reader_.Received().frames != frames_before) emit framesArrived();
  if (failure) emit failed(*failure);
}

void LiveConnection::Ended(const std::string& reason) {
  // An end comes as an error and a disconnection, or after a stop: the
  // first of them counts.
  if (phase_ != Phase::kConnecting && phase_ != Phase::kConnected) return;
  connect_timer_.stop();
  const bool was_connected = phase_ == Phase::kConnected;
  if (was_connected) {
    Readable();                               // what came before the end
    if (phase_ != Phase::kConnected) return;  // stopped or ended meanwhile
  }
  // After a connect timeout, abort() also cancels the pending connect.
  phase_ = Phase::kWaiting;
  socket_->abort();
  reason_ = reason;
  was_connected_ = was_connected;
  connected_since_ms_.reset();
  // A lost connection and a failed attempt take separate delays from the reader.
  WaitToRetry(was_connected ? reader_.ConnectionEnded().retry_in : reader_.AttemptFailed());
}

void LiveConnection::WaitToRetry(std::chrono::milliseconds delay) {
  retry_at_ = std::chrono::steady_clock::now() + delay;
  retry_timer_.start(delay);
  countdown_timer_.start();
  emit stateChanged();
}
