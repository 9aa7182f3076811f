// PollFor: poll(2) for up to a given time, resumed after a signal with
// only the time that is left, for the live reception's waits.
#ifndef TAVRIK_DECODER_LIVE_POLL_WAIT_H_
#define TAVRIK_DECODER_LIVE_POLL_WAIT_H_

#include <poll.h>

#include <chrono>
#include <span>

namespace tavrik {

// Waits until one of `fds` has an event or `timeout` has passed (a
// negative timeout waits without end). Returns poll's count of descriptors
// with events, 0 on timeout. Throws DecoderError when poll fails otherwise.
int PollFor(std::span<pollfd> fds, std::chrono::milliseconds timeout);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_POLL_WAIT_H_
