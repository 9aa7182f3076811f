/*
 * Checks HexDump's line layout on short inputs and the point where the offset column grows from
 * four digits to five.
 */
#include "decoder/capture/hex_dump.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tavrik {
namespace {

// Bytes 0, 1, 2, ..., so each byte printed matches its position.
std::vector<std::uint8_t> Counting(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

struct DumpCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::string dump;
};

TEST(HexDumpTest, SixteenBytesALineAfterTheirOffset) {
  const DumpCase cases[] = {
      {"nothing", {}, ""},
      {"one byte", {0xC0}, "0000  C0\n"},
      {"a whole line", Counting(16),
       "0000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"},
      {"one byte into the next line", Counting(17),
       "0000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
       "0010  10\n"},
  };
  for (const DumpCase& c : cases) EXPECT_EQ(HexDump(c.bytes), c.dump) << c.name;
}

TEST(HexDumpTest, OffsetsWidenPast64KiB) {
  const std::vector<std::uint8_t> bytes(0x10001, 0xAB);
  const std::string dump = HexDump(bytes);
  // 0x10001 bytes put the last line at 0x10000, five digits, so even the first offset is padded to
  // five.
  EXPECT_EQ(dump.substr(0, 8), "00000  A");
  EXPECT_EQ(dump.substr(dump.size() - 10), "10000  AB\n");
  // 0x10000 bytes end on a line at 0xFFF0, which still fits in four digits.
  EXPECT_EQ(HexDump(std::vector<std::uint8_t>(0x10000, 0)).substr(0, 6), "0000  ");
}

}  // namespace
}  // namespace tavrik
