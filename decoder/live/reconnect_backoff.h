// ReconnectBackoff: how long a live reception waits before it tries its
// KISS server again. After a failed attempt it waits 1 s, after each
// further one twice as long, up to 30 s. A connection that delivered a
// frame starts the count again, and when it drops the server is tried
// again at once: only a server that keeps failing is waited for, and one
// that takes connections only to drop them is not hammered.
#ifndef TAVRIK_DECODER_LIVE_RECONNECT_BACKOFF_H_
#define TAVRIK_DECODER_LIVE_RECONNECT_BACKOFF_H_

#include <algorithm>
#include <chrono>

namespace tavrik {

class ReconnectBackoff {
 public:
  static constexpr std::chrono::milliseconds kFirstDelay{1000};
  static constexpr std::chrono::milliseconds kLongestDelay{30000};

  // An attempt failed, or a connection ended before it delivered a frame:
  // the wait before the next attempt.
  std::chrono::milliseconds Failed() {
    const std::chrono::milliseconds delay = next_;
    next_ = std::min(next_ * 2, kLongestDelay);
    return delay;
  }

  // A connection delivered a frame.
  void Delivered() { next_ = kFirstDelay; }

 private:
  std::chrono::milliseconds next_ = kFirstDelay;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_RECONNECT_BACKOFF_H_
