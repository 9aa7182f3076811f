/*
 * Writes the HEX file of a capture: one line per telemetry frame, built in a memory buffer and
 * flushed with write(2) to a temporary file next to the target. Only Commit, after an fsync and a
 * close, renames the temporary file over the target. Destroying the writer without a commit
 * removes the temporary file. WriteHexFile drives the writer: one AppendLine per frame, with
 * progress reports, and then Commit.
 */
#include "hex_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "decoder_error.h"

namespace tavrik {
namespace {

// The buffer never starts larger than 1 MiB; a single longer line can still grow it.
constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::uint64_t kLinesPerProgress = 1 << 16;

}  // namespace

// Everything after the last '/'; a path without a slash is returned whole.
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last extension of the file name is dropped, so "in/pass.v2.txt" gives
// "<dir>/pass.v2.HEX"; dots in directory names are never touched.
std::string FormHexFilePath(const std::string& decoder_directory, const std::string& capture_path) {
  std::string name = FileNamePart(capture_path);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return decoder_directory + "/" + name + ".HEX";
}

// An expected size of 0 means the full buffer; any other size is held between 1 and kBufferSize.
HexFileWriter::HexFileWriter(const std::string& path, std::uint64_t expected_size)
    : target_(path),
      capacity_(static_cast<std::size_t>(
          std::clamp<std::uint64_t>(expected_size == 0 ? kBufferSize : expected_size, 1, kBufferSize))) {
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  for (int attempt = 0;; ++attempt) {
    temporary_ = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // O_EXCL never opens an existing file; a name already taken moves on to the next attempt
    // number, and any other error throws.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) throw FileError(errno);
  }
}

HexFileWriter::~HexFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  // Without a commit, the partly written temporary file is removed and the target is left as it
  // was.
  if (!committed_) ::unlink(temporary_.c_str());
}

void HexFileWriter::AppendLine(std::span<const std::uint8_t> frame) {
  // One character of slack for WriteHexTextWithSlack.
  const std::size_t line_size = frame.size() * 3 + 3;
  if (capacity_ - used_ < line_size) {
    Flush();
    // The old contents were flushed first, so replacing the buffer for a longer line loses
    // nothing.
    if (capacity_ < line_size) {
      capacity_ = line_size;
      buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
  }
  char* end = WriteHexTextWithSlack(frame, buffer_.get() + used_);
  *end++ = '\r';
  *end++ = '\n';
  used_ = static_cast<std::size_t>(end - buffer_.get());
  ++lines_;
}

void HexFileWriter::Flush() {
  const char* data = buffer_.get();
  std::size_t size = used_;
  // write can return fewer bytes than asked, so the loop continues until all are written, retrying
  // after EINTR.
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  used_ = 0;
}

void HexFileWriter::Commit() {
  Flush();
  // The data reaches the disk before the rename, so the target never names a file with half its
  // lines.
  if (::fsync(fd_) != 0) throw FileError(errno);
  const int result = ::close(fd_);
  // The descriptor is cleared before a close error is thrown, so the destructor does not close it
  // a second time.
  fd_ = -1;
  if (result != 0) throw FileError(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError(errno);
  // Set last, so a throw from any earlier step still lets the destructor remove the temporary
  // file.
  committed_ = true;
}

void WriteHexFile(const std::string& path, std::int32_t frame_count, const HexTextList& frames,
                  const WriteProgress& progress) {
  // A negative frame count writes no lines.
  const std::uint64_t lines = static_cast<std::uint64_t>(std::max(frame_count, 0));
  // The size estimate is three characters per byte plus CR and LF per line, and at least 1, since
  // 0 would ask for the full buffer.
  HexFileWriter file(path, std::max<std::uint64_t>(frames.TotalBytes() * 3 + 2 * lines, 1));
  for (std::uint64_t i = 0; i < lines; ++i) {
    file.AppendLine(frames.Bytes(static_cast<std::size_t>(i)));
    // Called with the number of lines written after every 65536 lines.
    if (progress && (i + 1) % kLinesPerProgress == 0) progress(i + 1);
  }
  file.Commit();
}

}  // namespace tavrik
