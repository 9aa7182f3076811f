/*
 * Opens a capture's byte stream, a file or the standard input, and reads it; FeedAll pumps it
 * block by block into a KssParser. The descriptor is owned only for an opened file, and a move
 * takes that ownership away from the source object, so only one object closes it. OpenFile records
 * a size only for a regular file, and FeedAll uses that size to choose its one block.
 */
#include "decoder/capture/capture_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "decoder/decoder_error.h"

namespace tavrik {
namespace {

// The largest read block, 1 MiB.
constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

CaptureSource CaptureSource::OpenFile(const std::string& path) {
  // O_CLOEXEC keeps the descriptor from passing to programs started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(errno);
  struct stat status;
  // A directory can be opened read-only, so it is turned into EISDIR here and thrown like any
  // other failure; the descriptor is closed first because no object owns it yet.
  const int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  if (error != 0) {
    ::close(fd);
    throw FileError(error);
  }
  std::optional<std::uint64_t> size;
  // Pipes, terminals and other non-regular files get no size, so FeedAll takes the full block for
  // them.
  if (S_ISREG(status.st_mode)) size = static_cast<std::uint64_t>(status.st_size);
  return CaptureSource(fd, true, size);
}

CaptureSource CaptureSource::StandardInput() { return CaptureSource(STDIN_FILENO, false, std::nullopt); }

CaptureSource::CaptureSource(CaptureSource&& other) noexcept
    : fd_(other.fd_), owned_(other.owned_), size_(other.size_) {
  // The moved-from object keeps the descriptor number but no longer closes it.
  other.owned_ = false;
}

CaptureSource::~CaptureSource() {
  if (owned_) ::close(fd_);
}

std::size_t CaptureSource::Read(std::span<std::uint8_t> buffer) {
  ssize_t count;
  do {
    // A read interrupted by a signal is retried; any other failure becomes FileError.
    count = ::read(fd_, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw FileError(errno);
  return static_cast<std::size_t>(count);
}

bool FeedAll(CaptureSource& source, KssParser& parser, const FeedProgress& progress) {
  // A small file needs no large block; a file that grows while it is read
  // is read in more blocks.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(
      std::clamp<std::uint64_t>(source.Size().value_or(kBlockSize), 1, kBlockSize)));
  // The block above is the size clamped to 1..1 MiB: a 300-byte file gets 300 bytes, an empty file
  // 1, a 5 MiB file or standard input 1 MiB.
  for (;;) {
    const std::size_t count = source.Read(block);
    if (count == 0) return true;
    parser.Feed(std::span<const std::uint8_t>(block).first(count));
    // A false from `progress` stops before the rest is read.
    if (progress && !progress(parser.BytesFed())) return false;
  }
}

}  // namespace tavrik
