#include "decoder/live/stop_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "decoder/decoder_error.h"
#include "decoder/live/poll_wait.h"

namespace tavrik {

StopSignal::StopSignal() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw FileError(errno);
  read_fd_ = fds[0];
  write_fd_ = fds[1];
}

StopSignal::~StopSignal() {
  ::close(read_fd_);
  ::close(write_fd_);
}

void StopSignal::Request() const noexcept {
  const int saved_errno = errno;  // a signal handler must leave errno as it found it
  requested_.store(true);
  const char byte = 1;
  // The pipe is never read: one byte keeps it readable, and a full pipe
  // is readable already.
  [[maybe_unused]] const ssize_t ignored = ::write(write_fd_, &byte, 1);
  errno = saved_errno;
}

bool StopSignal::Sleep(std::chrono::milliseconds duration) const {
  pollfd stop{read_fd_, POLLIN, 0};
  PollFor({&stop, 1}, duration);
  return !Requested();
}

}  // namespace tavrik
