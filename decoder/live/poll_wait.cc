/*
 * Runs poll(2) against one steady-clock deadline, polling again after EINTR for only the time left
 * and throwing FileError on any other failure.
 */
#include "decoder/live/poll_wait.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "decoder/decoder_error.h"

namespace tavrik {

int PollFor(std::span<pollfd> fds, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const bool endless = timeout.count() < 0;
  const Clock::time_point deadline = Clock::now() + (endless ? Clock::duration{} : timeout);
  for (;;) {
    int wait_ms = -1;
    if (!endless) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Rounding up keeps 0.4 ms left from becoming a 0 ms poll that returns early; the clamp
      // turns a passed deadline into 0 and fits a huge timeout into int.
      wait_ms = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
    const int ready = ::poll(fds.data(), fds.size(), wait_ms);
    if (ready >= 0) return ready;
    if (errno != EINTR) throw FileError(errno);
  }
}

}  // namespace tavrik
