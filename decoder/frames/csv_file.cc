/*
 * Writes the CSV header and one row per frame, numbered from 1, into a block. The block goes to
 * the ReplacementFile whenever it reaches 1 MiB, and the file is committed only after every block
 * is written.
 */
#include "decoder/frames/csv_file.h"

#include "decoder/frames/frame_forms.h"
#include "decoder/capture/replacement_file.h"

namespace tavrik {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

void WriteCsvFile(const std::string& path, const FrameStore& frames) {
  ReplacementFile file(path);
  const std::string file_field = CsvField(frames.SourceName());
  std::string block;
  block.reserve(kBlockSize + 512);
  AppendCsvHeader(block);
  for (std::int32_t n = 1; n <= frames.FrameCount(); ++n) {
    AppendCsvRow(block, file_field, frames.Frame(n));
    if (block.size() >= kBlockSize) {
      file.Write(block);
      block.clear();
    }
  }
  file.Write(block);
  file.Commit();
}

}  // namespace tavrik
