/*
 * Writes the .HEX file: FormHexFilePath derives its path from the capture's name, HexFileWriter
 * gathers lines in a memory buffer and hands it to a ReplacementFile whenever the next line would
 * not fit, and WriteHexFile drives the writer over a HexTextList. Commit must follow the last
 * line; it flushes what is left in the buffer before the ReplacementFile's own commit.
 */
#include "decoder/capture/hex_file.h"

#include <algorithm>

namespace tavrik {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::uint64_t kLinesPerProgress = 1 << 16;

}  // namespace

std::string FileNamePart(const std::string& path) {
  // Only '/' counts as a separator; a path with none is all name.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FormHexFilePath(const std::string& decoder_directory, const std::string& capture_path) {
  std::string name = FileNamePart(capture_path);
  // The dot is sought in the name part only, so "/data.dir/noextension" keeps its name whole, and
  // "a.b.kss" becomes "a.b".
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return decoder_directory + "/" + name + ".HEX";
}

// The buffer is expected_size clamped to 1..1 MiB, 0 meaning 1 MiB; an expected 40 bytes gives a
// 40-byte buffer.
HexFileWriter::HexFileWriter(const std::string& path, std::uint64_t expected_size)
    : file_(path),
      capacity_(static_cast<std::size_t>(
          std::clamp<std::uint64_t>(expected_size == 0 ? kBufferSize : expected_size, 1, kBufferSize))) {
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

void HexFileWriter::AppendLine(std::span<const std::uint8_t> frame) {
  // One character of slack for WriteHexTextWithSlack.
  const std::size_t line_size = frame.size() * 3 + 3;
  if (capacity_ - used_ < line_size) {
    Flush();
    // A line larger than the whole buffer grows it to exactly that size, after the flush so no
    // buffered text is lost.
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
  file_.Write(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

void HexFileWriter::Commit() {
  Flush();
  file_.Commit();
}

void WriteHexFile(const std::string& path, std::int32_t frame_count, const HexTextList& frames,
                  const WriteProgress& progress) {
  // A negative frame_count writes no lines.
  const std::uint64_t lines = static_cast<std::uint64_t>(std::max(frame_count, 0));
  // Three characters per byte plus CR LF per line, kept at least 1 so the writer does not read 0
  // as unknown and take the full 1 MiB.
  HexFileWriter file(path, std::max<std::uint64_t>(frames.TotalBytes() * 3 + 2 * lines, 1));
  for (std::uint64_t i = 0; i < lines; ++i) {
    // An index past the list's end gives the empty text, so the line is CR LF alone.
    file.AppendLine(frames.Bytes(static_cast<std::size_t>(i)));
    // Progress is told every 65536 lines, not after a last partial run.
    if (progress && (i + 1) % kLinesPerProgress == 0) progress(i + 1);
  }
  file.Commit();
}

}  // namespace tavrik
