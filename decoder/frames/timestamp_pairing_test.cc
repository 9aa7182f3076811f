#include "decoder/frames/timestamp_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrik {
namespace {

using Pair = TimestampPairing::Pair;

// A capture as a string of record kinds: 'T' a telemetry frame, 'S' a
// timestamp record, 'B' both at once, 'O' any other record.
std::vector<Pair> Pairs(const std::string& records) {
  TimestampPairing pairing;
  std::vector<Pair> pairs;
  for (const char kind : records) {
    if (const auto pair = pairing.OnRecord(kind == 'T' || kind == 'B', kind == 'S' || kind == 'B')) {
      pairs.push_back(*pair);
    }
  }
  if (const auto pair = pairing.EndOfInput()) pairs.push_back(*pair);
  return pairs;
}

TEST(TimestampPairingTest, PairsEachFrameWithItsOwnTimestampRecord) {
  const struct {
    const char* records;
    std::vector<Pair> pairs;  // {frame, timestamp record}, both from 0
    const char* story;
  } cases[] = {
      {"STSTST", {{0, 0}, {1, 1}, {2, 2}}, "each record before its frame"},
      {"TSTSTS", {{0, 0}, {1, 1}, {2, 2}}, "each record after its frame"},
      {"SOST", {{0, 1}}, "another frame's record is left to it"},
      {"SOSOST", {{0, 2}}, "two other frames in a row"},
      {"OOST", {{0, 0}}, "other frames without records"},
      {"SSOT", {{0, 0}}, "a record followed by a record stays paired"},
      {"BT", {{0, 0}}, "a record that is itself a frame, with one after it"},
      {"SBO", {{0, 0}}, "a record that is a frame, followed by another frame"},
      {"STTT", {{0, 0}}, "fewer records than frames"},
      {"SSST", {{0, 0}}, "more records than frames"},
      {"TS", {{0, 0}}, "the capture ends right after a record"},
      {"STSO", {{0, 0}}, "the last record belongs to the last frame, not telemetry"},
      {"TTSS", {{0, 0}, {1, 1}}, "records after all the frames"},
  };
  for (const auto& c : cases) EXPECT_EQ(Pairs(c.records), c.pairs) << c.story << ": " << c.records;
}

// The pair is known as soon as the record after the timestamp record is
// read, so that output can stream.
TEST(TimestampPairingTest, PairsAsSoonAsTheNextRecordSettlesTheTimestamp) {
  TimestampPairing pairing;
  EXPECT_FALSE(pairing.OnRecord(false, true));  // S
  EXPECT_EQ(pairing.OnRecord(true, false), (Pair{0, 0}));  // T
  EXPECT_FALSE(pairing.OnRecord(true, false));  // T, waiting
  EXPECT_FALSE(pairing.OnRecord(false, true));  // S, not settled yet
  EXPECT_EQ(pairing.OnRecord(false, true), (Pair{1, 1}));  // S settles it
  EXPECT_FALSE(pairing.OnRecord(false, false));  // O takes the last one
  EXPECT_FALSE(pairing.EndOfInput());
  EXPECT_EQ(pairing.Frames(), 2);
  EXPECT_EQ(pairing.FramesPaired(), 2);
}

}  // namespace
}  // namespace tavrik
