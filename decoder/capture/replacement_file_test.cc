/*
 * Checks that while a ReplacementFile is being written, and after it is destroyed without Commit,
 * the earlier target is unchanged. A committed ReplacementFile must replace the target with all
 * its writes, in order.
 */
#include "decoder/capture/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/scratch_directory.h"

namespace tavrik {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Counts every directory entry, so a leftover temporary file shows up as an extra file.
std::size_t FilesIn(const std::filesystem::path& directory) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(directory), {}));
}

// Failures of the open, the write and the rename are met through the .HEX
// file's tests, which write through a ReplacementFile.
TEST(ReplacementFileTest, TakesThePlaceOfTheTargetOnlyWhenCommitted) {
  const testing::ScratchDirectory dir;
  const std::string target = (dir.path() / "export.csv").string();
  ReplaceFile(target, "earlier");
  {
    ReplacementFile file(target);
    file.Write("half of it");
    EXPECT_EQ(ReadText(target), "earlier");
    // Two files while writing: the target, and the temporary file beside it.
    EXPECT_EQ(FilesIn(dir.path()), 2u);
  }
  EXPECT_EQ(ReadText(target), "earlier");
  EXPECT_EQ(FilesIn(dir.path()), 1u) << "the temporary file is gone";

  ReplacementFile file(target);
  file.Write("first, ");
  // An empty write adds nothing, because the loop in Write never runs.
  file.Write("");
  file.Write("second");
  file.Commit();
  EXPECT_EQ(ReadText(target), "first, second");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace tavrik
