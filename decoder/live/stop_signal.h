// StopSignal: asks a live reception to stop, from another thread or from a
// signal handler, and wakes it from whatever wait it is in (a connection
// attempt, a read, the pause before trying again). Once requested, a stop
// stays requested.
#ifndef TAVRIK_DECODER_LIVE_STOP_SIGNAL_H_
#define TAVRIK_DECODER_LIVE_STOP_SIGNAL_H_

#include <atomic>
#include <chrono>

namespace tavrik {

class StopSignal {
 public:
  // Throws DecoderError when the process can open no more descriptors.
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // Safe to call from a signal handler.
  void Request() const noexcept;
  bool Requested() const noexcept { return requested_.load(); }

  // A descriptor that polls readable once a stop is requested, for waits
  // on other descriptors too.
  int Descriptor() const { return read_fd_; }

  // Waits `duration`; false, as soon as it is, when a stop is requested.
  bool Sleep(std::chrono::milliseconds duration) const;

 private:
  mutable std::atomic<bool> requested_{false};
  int read_fd_ = -1;
  int write_fd_ = -1;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LIVE_STOP_SIGNAL_H_
