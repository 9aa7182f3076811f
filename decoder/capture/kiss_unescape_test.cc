/*
 * Tests KissUnescape on hand-made escapes and on a round trip through KissEscape for every byte
 * value. Also tests KissUnescapeInto's report of whether the stored bytes are the regular
 * escaping.
 */
#include "decoder/capture/kiss_unescape.h"

#include <gtest/gtest.h>

#include "decoder/capture/capture_records.h"
#include "decoder/capture/hex_text.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Unescape(const Bytes& stored) {
  Bytes out;
  KissUnescape(stored, out);
  return out;
}

TEST(KissUnescapeTest, UndoesTheEscapes) {
  const struct {
    Bytes stored;
    Bytes frame;
  } cases[] = {
      {{0x16, 0x2A, 0xDB, 0xDC, 0x05}, {0x16, 0x2A, 0xC0, 0x05}},
      {{0xDB, 0xDD}, {0xDB}},
      {{0xDB, 0xDB, 0xDD}, {0xDD}},  // the first FESC swallows the second
      {{0x01, 0xDB, 0x41, 0x02}, {0x01, 0x02}},
      {{0x01, 0x02, 0xDB}, {0x01, 0x02}},
      {{0x01, 0xDC, 0xDD, 0xC0}, {0x01, 0xDC, 0xDD, 0xC0}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Unescape(c.stored), c.frame) << ToHexText(c.stored);
}

TEST(KissUnescapeTest, RestoresEveryByteValue) {
  Bytes all;
  for (int value = 0; value < 256; ++value) {
    const Bytes one = {static_cast<std::uint8_t>(value)};
    // Each value alone, and then all 256 together, must come back from KissEscape unchanged.
    EXPECT_EQ(Unescape(KissEscape(one)), one) << value;
    all.push_back(static_cast<std::uint8_t>(value));
  }
  EXPECT_EQ(Unescape(KissEscape(all)), all);
}

TEST(KissUnescapeTest, TellsWhetherTheEscapingIsTheRegularOne) {
  const struct {
    Bytes stored;
    bool regular;
  } cases[] = {
      {{}, true},
      {{0x16, 0x2A, 0xDC, 0xDD}, true},
      {{0xDB, 0xDC, 0x01, 0xDB, 0xDD}, true},
      {{0x01, 0xDB, 0x41}, false},
      {{0x01, 0xDB}, false},
      {{0xDB, 0xDB, 0xDD}, false},
      // A FEND from a timestamp record's raw run, in and after a fast word.
      {{0x00, 0xC0, 0x92, 0xC0, 0x16, 0x2A, 0x0E, 0xC0}, false},
      {{0x01, 0x02, 0x03, 0x04, 0x16, 0x2A, 0x0E, 0x0F, 0xC0}, false},
  };
  // The cases of eight bytes or more reach the eight-byte path. A FEND passes that path
  // uncopied-checked, since it looks only for FESC, so only the final memchr marks these cases
  // irregular.
  for (const auto& c : cases) {
    // Sized to the stored length, which is the room KissUnescapeInto requires.
    std::vector<std::uint8_t> out(c.stored.size());
    // Starts from the wrong answer, so a passing check shows the call set it.
    bool regular = !c.regular;
    out.resize(KissUnescapeInto(c.stored, out.data(), &regular));
    EXPECT_EQ(regular, c.regular) << ToHexText(c.stored);
    // Regular must mean that escaping the output again gives back exactly the stored bytes.
    EXPECT_EQ(regular, KissEscape(out) == c.stored) << ToHexText(c.stored);
  }
}

}  // namespace
}  // namespace tavrik
