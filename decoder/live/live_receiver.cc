#include "decoder/live/live_receiver.h"

#include <optional>

#include "decoder/decoder_error.h"
#include "decoder/live/reconnect_backoff.h"
#include "decoder/live/tcp_connection.h"

namespace tavrik {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

LiveReceiver::LiveReceiver(KissServerAddress address, FrameSink& sink,
                           LiveEvents& events, const StopSignal& stop, LiveReceiverOptions options)
    : address_(std::move(address)),
      events_(events),
      stop_(stop),
      options_(std::move(options)),
      reception_(sink, options_.clock),
      buffer_(kReadSize) {}

bool LiveReceiver::Wait(std::chrono::milliseconds delay) {
  if (stop_.Requested()) return false;
  if (delay.count() == 0) return true;
  return options_.wait ? options_.wait(delay) : stop_.Sleep(delay);
}

std::optional<TcpConnection> LiveReceiver::Connect(std::string& failure) {
  try {
    return TcpConnection::Connect(address_, stop_, options_.connect_timeout);
  } catch (const DecoderError& error) {
    failure = error.what();
    return std::nullopt;
  }
}

bool LiveReceiver::Receive(TcpConnection& connection, std::string& reason) {
  const std::uint64_t frames_before = Received().frames;
  for (;;) {
    std::optional<std::size_t> count;
    try {
      count = connection.Read(buffer_, stop_);
    } catch (const DecoderError& error) {
      reason = error.what();
      break;
    }
    if (!count) break;  // stopped
    if (*count == 0) {
      reason = kClosedByServer;
      break;
    }
    // Outside the try: what the sink throws ends the run.
    deframer_.Feed(std::span<const std::uint8_t>(buffer_).first(*count));
  }
  return Received().frames != frames_before;
}

void LiveReceiver::Run() {
  ReconnectBackoff backoff;
  while (!stop_.Requested()) {
    std::string failure;
    std::optional<TcpConnection> connection = Connect(failure);
    if (!failure.empty()) {
      const std::chrono::milliseconds delay = backoff.Failed();
      events_.ConnectFailed(failure, delay);
      if (!Wait(delay)) break;
      continue;
    }
    if (!connection) break;  // stopped
    events_.Connected();

    std::string reason;
    const bool delivered = Receive(*connection, reason);
    connection.reset();
    if (stop_.Requested()) break;
    const std::uint64_t cut_before = Deframed().cut_frames;
    deframer_.Reset();
    reception_.ConnectionLost();
    if (delivered) backoff.Delivered();
    const std::chrono::milliseconds delay =
        delivered ? std::chrono::milliseconds(0) : backoff.Failed();
    events_.Disconnected(reason, Deframed().cut_frames != cut_before, delay);
    if (!Wait(delay)) break;
  }
}

}  // namespace tavrik
