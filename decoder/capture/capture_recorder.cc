#include "decoder/capture/capture_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "decoder/decoder_error.h"

namespace tavrik {
namespace {

// The error of making the new file `path`: a missing directory is told as
// such, not as a missing file.
DecoderError NewFileError(int errno_value, const std::string& path) {
  if (errno_value == ENOENT || errno_value == ENOTDIR) return DecoderError(kDirectoryNotFound, path);
  return FileError(errno_value, path);
}

// Throws what making the new file `path` would meet, as far as it can be
// told without making it.
void CheckNewFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) throw FileError(EEXIST, path);
  if (errno != ENOENT) throw NewFileError(errno, path);
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const char* const directory = parent.empty() ? "." : parent.c_str();
  if (::stat(directory, &status) != 0) throw NewFileError(errno, path);
  if (!S_ISDIR(status.st_mode)) throw DecoderError(kDirectoryNotFound, path);
  // With the rights the program has, as making the file would meet them.
  if (::faccessat(AT_FDCWD, directory, W_OK | X_OK, AT_EACCESS) != 0) {
    throw NewFileError(errno, path);
  }
}

}  // namespace

CaptureRecorder::CaptureRecorder(const std::string& path) { Start(path); }

CaptureRecorder::~CaptureRecorder() { Close(); }

void CaptureRecorder::Start(const std::string& path) {
  path_ = path;
  frames_ = 0;
  bytes_ = 0;
  CheckNewFile(path);
  stopped_ = false;
}

void CaptureRecorder::Create() {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    stopped_ = true;
    throw NewFileError(error, path_);
  }
  fd_ = fd;
}

void CaptureRecorder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void CaptureRecorder::StartNewFile(const std::string& path) {
  Close();
  stopped_ = true;
  Start(path);
}

bool CaptureRecorder::Append(std::span<const std::uint8_t> records) {
  if (Stopped()) return false;
  if (fd_ < 0) Create();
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
    stopped_ = true;
    throw FileError(error, path_);
  }
  bytes_ += written;
  ++frames_;
  return true;
}

}  // namespace tavrik
