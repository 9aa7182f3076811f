/*
 * Builds the CSV text in blocks of about a megabyte and writes each block through a
 * ReplacementFile, which takes the target's place only at Commit.
 */
#include "csv_file.h"

#include "frame_forms.h"
#include "replacement_file.h"

namespace tavrik {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

void WriteCsvFile(const std::string& path, const DecoderController& controller) {
  ReplacementFile file(path);
  const std::string file_field = CsvField(controller.CapturePath());
  std::string block;
  block.reserve(kBlockSize + 512);
  AppendCsvHeader(block);
  // Frames are numbered from 1. The last, partial block is written after the loop.
  for (std::int32_t n = 1; n <= controller.FrameCount(); ++n) {
    AppendCsvRow(block, file_field, controller.Frame(n));
    if (block.size() >= kBlockSize) {
      file.Write(block);
      block.clear();
    }
  }
  file.Write(block);
  file.Commit();
}

}  // namespace tavrik
