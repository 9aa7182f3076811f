#include "decoder/capture/capture_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "decoder/decoder_error.h"

namespace tavrik {

CaptureRecorder::CaptureRecorder(const std::string& path) { Open(path); }

CaptureRecorder::~CaptureRecorder() { Close(); }

void CaptureRecorder::Open(const std::string& path) {
  path_ = path;
  frames_ = 0;
  bytes_ = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(errno, path);
  fd_ = fd;
}

void CaptureRecorder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void CaptureRecorder::StartNewFile(const std::string& path) {
  Close();
  Open(path);
}

bool CaptureRecorder::Append(std::span<const std::uint8_t> records) {
  if (Stopped()) return false;
  std::size_t written = 0;
  while (written < records.size()) {
    const ssize_t count = ::write(fd_, records.data() + written, records.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // A regular file takes nothing more only when its disk is full.
    const int error = count == 0 ? ENOSPC : errno;
    // A frame half on the disk would cut the capture inside a record.
    if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(bytes_)) != 0) bytes_ += written;
    Close();
    throw FileError(error, path_);
  }
  bytes_ += written;
  ++frames_;
  return true;
}

}  // namespace tavrik
