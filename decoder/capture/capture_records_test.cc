#include "decoder/capture/capture_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a lone byte becomes: only FEND and FESC change.
Bytes EscapedForm(std::uint8_t byte) {
  if (byte == 0xC0) return {0xDB, 0xDC};
  if (byte == 0xDB) return {0xDB, 0xDD};
  return {byte};
}

TEST(KissEscape, EveryByteAlone) {
  for (int value = 0; value <= 0xFF; ++value) {
    const Bytes byte{static_cast<std::uint8_t>(value)};
    EXPECT_EQ(KissEscape(byte), EscapedForm(byte[0])) << "byte " << value;
  }
}

TEST(KissEscape, AllBytesInOneSequenceKeepTheirOrder) {
  Bytes all;
  Bytes expected;
  for (int value = 0; value <= 0xFF; ++value) {
    all.push_back(static_cast<std::uint8_t>(value));
    const Bytes form = EscapedForm(static_cast<std::uint8_t>(value));
    expected.insert(expected.end(), form.begin(), form.end());
  }
  EXPECT_EQ(KissEscape(all), expected);
  EXPECT_EQ(expected.size(), 258u);
}

TEST(KissEscape, EscapedInputIsDataLikeAnyOtherAndEmptyStaysEmpty) {
  // Already-escaped input is data like any other: only its FESC bytes change.
  EXPECT_EQ(KissEscape(Bytes{0xDB, 0xDC, 0xC0, 0xC0}),
            (Bytes{0xDB, 0xDD, 0xDC, 0xDB, 0xDC, 0xDB, 0xDC}));
  EXPECT_EQ(KissEscape(Bytes{}), Bytes{});
}

// The timestamp's bytes go raw, FEND and FESC among them; the frame's are
// escaped, and its port is not kept.
TEST(ReceivedFrameRecords, TimestampRecordThenDataRecord) {
  Bytes out{0x55};
  AppendReceivedFrameRecords(0x01807A1BC0DB, Bytes{0xC0, 1, 0xDB}, out);
  EXPECT_EQ(out, (Bytes{0x55, 0xC0, 0x09, 0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB, 0xC0,
                        0xC0, 0x00, 0xDB, 0xDC, 1, 0xDB, 0xDD, 0xC0}));
}

}  // namespace
}  // namespace tavrik
