// The .HEX file: the un-escaped telemetry frames of an opened capture, one
// HexText line each ending in CR LF, in the decoder directory under the
// capture's name with the extension ".HEX".
#ifndef TAVRIK_DECODER_CAPTURE_HEX_FILE_H_
#define TAVRIK_DECODER_CAPTURE_HEX_FILE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "decoder/capture/hex_text_list.h"
#include "decoder/capture/replacement_file.h"

namespace tavrik {

// `decoder_directory`, "/", and the name part of `capture_path` with its
// extension (from the last "." of the name on) replaced by ".HEX", or with
// ".HEX" appended when the name has no ".".
std::string FormHexFilePath(const std::string& decoder_directory, const std::string& capture_path);

// The name part of a path: what follows its last "/".
std::string FileNamePart(const std::string& path);

// Writes a .HEX file line by line, buffered, through a ReplacementFile:
// a failure, or a writer destroyed without Commit, leaves any earlier file
// of that name untouched and nothing behind. Every method throws
// DecoderError ("File access denied", "Disk full", ...).
class HexFileWriter {
 public:
  // `expected_size`, the file's size when known (0 when not), keeps the
  // buffer of a small file small.
  explicit HexFileWriter(const std::string& path, std::uint64_t expected_size = 0);

  // The HexText of `frame`, then CR LF.
  void AppendLine(std::span<const std::uint8_t> frame);

  // Makes the file durable and puts it in place of the target.
  void Commit();

  std::uint64_t LinesWritten() const { return lines_; }

 private:
  void Flush();

  ReplacementFile file_;
  std::unique_ptr<char[]> buffer_;  // left uninitialised: a page costs only once written
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::uint64_t lines_ = 0;
};

// Told now and then while a .HEX file is written, with the lines written
// so far.
using WriteProgress = std::function<void(std::uint64_t lines_written)>;

// Writes `frame_count` lines to `path` through a HexFileWriter: entry i of
// `frames` (the empty text past its end), then CR LF.
void WriteHexFile(const std::string& path, std::int32_t frame_count, const HexTextList& frames,
                  const WriteProgress& progress = {});

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_HEX_FILE_H_
