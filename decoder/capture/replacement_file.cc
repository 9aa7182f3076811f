/*
 * Writes the bytes to a new file beside the target and renames it over the target only in Commit,
 * after fsync and close. Until then the destructor closes the descriptor and unlinks the temporary
 * file. ReplaceFile runs that whole sequence for one buffer.
 */
#include "decoder/capture/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "decoder/decoder_error.h"

namespace tavrik {

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  // Each name adds the process id and a counter. A name already taken (EEXIST under O_EXCL) moves
  // on to the next counter; any other open error throws.
  for (int attempt = 0;; ++attempt) {
    temporary_ = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) throw FileError(errno);
  }
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

void ReplacementFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    // A short write drops only what was written, and the loop writes the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ReplacementFile::Commit() {
  if (::fsync(fd_) != 0) throw FileError(errno);
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) throw FileError(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError(errno);
  committed_ = true;
}

void ReplaceFile(const std::string& target, std::string_view bytes) {
  ReplacementFile file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace tavrik
