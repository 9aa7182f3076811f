// CaptureSource: where the bytes of a capture come from, a file opened
// read-only or the standard input, read in blocks; and the loop that feeds
// them to a parser.
#ifndef TAVRIK_DECODER_CAPTURE_CAPTURE_SOURCE_H_
#define TAVRIK_DECODER_CAPTURE_CAPTURE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decoder/capture/kss_parser.h"

namespace tavrik {

class CaptureSource {
 public:
  // Opens an existing file read-only. Throws DecoderError: "File not found"
  // when there is none, "File access denied" when it may not be read or is
  // a directory.
  static CaptureSource OpenFile(const std::string& path);

  // The process's standard input, which stays open afterwards.
  static CaptureSource StandardInput();

  CaptureSource(CaptureSource&& other) noexcept;
  CaptureSource& operator=(CaptureSource&&) = delete;
  ~CaptureSource();

  // The size in bytes when it was opened, for a regular file.
  std::optional<std::uint64_t> Size() const { return size_; }

  // Reads up to `buffer.size()` bytes; 0 only at the end. Throws DecoderError.
  std::size_t Read(std::span<std::uint8_t> buffer);

 private:
  CaptureSource(int fd, bool owned, std::optional<std::uint64_t> size)
      : fd_(fd), owned_(owned), size_(size) {}

  int fd_;
  bool owned_;
  std::optional<std::uint64_t> size_;
};

// Told after each block fed, with the bytes fed so far; false stops feeding.
using FeedProgress = std::function<bool(std::uint64_t bytes_fed)>;

// Feeds `source` to `parser` block by block up to its end (Finish is the
// caller's). Returns false when `progress` (which may be empty) stopped it.
bool FeedAll(CaptureSource& source, KssParser& parser, const FeedProgress& progress = {});

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_CAPTURE_SOURCE_H_
