/*
 * Runs the command line's reception loop. It connects, tells the reader and the events, then feeds
 * each read into the reader until the connection ends. It then asks the reader how long to wait,
 * and repeats until a stop is requested. Connect and read errors become reason strings for
 * LiveEvents. A stop ends the loop with no Disconnected event.
 */
#include "decoder/live/live_receiver.h"

#include <optional>

#include "decoder/decoder_error.h"
#include "decoder/live/tcp_connection.h"

namespace tavrik {
namespace {

// Each Feed gets at most this many bytes from one read.
constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

LiveReceiver::LiveReceiver(KissServerAddress address, KissStreamReader& reader, LiveEvents& events,
                           const StopSignal& stop, LiveReceiverOptions options)
    : address_(std::move(address)),
      reader_(reader),
      events_(events),
      stop_(stop),
      options_(std::move(options)),
      buffer_(kReadSize) {}

bool LiveReceiver::Wait(std::chrono::milliseconds delay) {
  if (stop_.Requested()) return false;
  if (delay.count() == 0) return true;
  return options_.wait ? options_.wait(delay) : stop_.Sleep(delay);
}

// A nullopt with `failure` left empty means a stop cut the attempt short.
std::optional<TcpConnection> LiveReceiver::Connect(std::string& failure) {
  try {
    return TcpConnection::Connect(address_, stop_, options_.connect_timeout);
  } catch (const DecoderError& error) {
    failure = error.what();
    return std::nullopt;
  }
}

std::string LiveReceiver::Receive(TcpConnection& connection) {
  for (;;) {
    std::optional<std::size_t> count;
    try {
      // A read error ends only this connection, becoming the reason Disconnected tells.
      count = connection.Read(buffer_, stop_);
    } catch (const DecoderError& error) {
      return error.what();
    }
    if (!count) return {};  // stopped
    // A zero-byte read means the server closed the connection.
    if (*count == 0) return kClosedByServer;
    // Outside the try: what comes out of the reader ends the run.
    reader_.Feed(std::span<const std::uint8_t>(buffer_).first(*count));
  }
}

void LiveReceiver::Run() {
  while (!stop_.Requested()) {
    std::string failure;
    std::optional<TcpConnection> connection = Connect(failure);
    if (!failure.empty()) {
      // Each failed attempt lengthens the backoff, 1 s then 2 s and onward.
      const std::chrono::milliseconds delay = reader_.AttemptFailed();
      events_.ConnectFailed(failure, delay);
      if (!Wait(delay)) break;
      continue;
    }
    if (!connection) break;  // stopped
    reader_.Connected();
    events_.Connected();

    const std::string reason = Receive(*connection);
    // Closed before ConnectionEnded and the wait, so no socket stays open while waiting.
    connection.reset();
    // A stop during the read ends the run before ConnectionEnded, so no Disconnected is told.
    if (stop_.Requested()) break;
    const KissStreamReader::ConnectionEnd end = reader_.ConnectionEnded();
    events_.Disconnected(reason, end.frame_cut, end.retry_in);
    if (!Wait(end.retry_in)) break;
  }
}

}  // namespace tavrik
