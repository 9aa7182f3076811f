/*
 * Checks that entries read back in order, including an empty entry, one past the reservation and
 * an index past the end.
 */
#include "decoder/capture/hex_text_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexTextListTest, EntriesReadBackInOrderAndPastTheEndIsEmpty) {
  HexTextList list;
  list.Reserve(2, 3);
  list.Append(Bytes{0x16, 0x2A});
  list.Append(Bytes{});
  list.Append(Bytes{0xC0});  // past the reservation: the list still grows
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.Text(0), "16 2A ");
  EXPECT_EQ(list.Text(1), "");
  EXPECT_EQ(list.Text(2), "C0 ");
  EXPECT_EQ(list.Text(3), "");
  // The empty entry adds no bytes, so the total is 2 + 0 + 1.
  EXPECT_EQ(list.TotalBytes(), 3u);
}

}  // namespace
}  // namespace tavrik
