/*
 * Feeds CaptureLists::Add a mix of timestamp and data records, some flagged as telemetry. It
 * checks which lists each record lands in, the stored and un-escaped hex texts of the frames, and
 * the frame count.
 */
#include "decoder/capture/capture_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoder/capture/kiss.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The rows show that the telemetry flag and the timestamp command are sorted independently: a
// timestamp record flagged as telemetry lands in both lists, and an unflagged data frame lands in
// neither.
TEST(CaptureListsTest, SortsRecordsAndUnescapesTelemetryFrames) {
  const struct {
    std::uint8_t command;
    Bytes data;
    bool telemetry;
  } records[] = {
      {kTimestampCommand, {0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB}, false},
      {kDataFrameCommand, {0x11, 0x22, 0x33, 0x44, 0x16, 0x2A, 0xDB, 0xDC, 0x55}, true},
      {kDataFrameCommand, {0x01, 0x02, 0x03}, false},
      {kTimestampCommand, {0x01, 0x02, 0x03, 0x04, 0x16, 0x2A}, true},
      // Stored in no regular way: a FESC before another byte, one at the end.
      {kDataFrameCommand, {0x01, 0x02, 0x03, 0x04, 0x16, 0x2A, 0xDB, 0x41, 0x05, 0xDB}, true},
      // A raw run that carries the marker and FENDs, which no escaping writes.
      {kTimestampCommand, {0x00, 0xC0, 0x92, 0xC0, 0x16, 0x2A, 0x0E, 0xC0}, true},
  };
  CaptureLists lists;
  lists.ReserveFor(64);
  for (const auto& r : records) {
    EXPECT_EQ(lists.Add({r.command, r.data, r.telemetry}), r.telemetry);
  }
  EXPECT_EQ(lists.FrameCount, 4);
  ASSERT_EQ(lists.StoredFrames.size(), 4u);
  // StoredFrames keeps the bytes exactly as written. In TelemetryFrames, DB DC becomes C0; in
  // entry 2, both the FESC with the byte after it (DB 41) and the trailing FESC are dropped; entry
  // 3 contains no FESC and comes through unchanged.
  EXPECT_EQ(lists.StoredFrames.Text(0), "11 22 33 44 16 2A DB DC 55 ");
  EXPECT_EQ(lists.StoredFrames.Text(1), "01 02 03 04 16 2A ");
  EXPECT_EQ(lists.StoredFrames.Text(2), "01 02 03 04 16 2A DB 41 05 DB ");
  EXPECT_EQ(lists.StoredFrames.Text(3), "00 C0 92 C0 16 2A 0E C0 ");
  // An index past the end gives an empty text instead of failing.
  EXPECT_EQ(lists.StoredFrames.Text(4), "") << "past the end";
  EXPECT_EQ(lists.TelemetryFrames.Text(0), "11 22 33 44 16 2A C0 55 ");
  EXPECT_EQ(lists.TelemetryFrames.Text(1), "01 02 03 04 16 2A ");
  EXPECT_EQ(lists.TelemetryFrames.Text(2), "01 02 03 04 16 2A 05 ");
  EXPECT_EQ(lists.TelemetryFrames.Text(3), "00 C0 92 C0 16 2A 0E C0 ");
  // Three records carry the timestamp command, including the two that are also flagged as
  // telemetry.
  ASSERT_EQ(lists.TimestampRecords.size(), 3u);
  EXPECT_EQ(lists.TimestampRecords.Text(0), "00 00 01 80 7A 1B C0 DB ");
  EXPECT_EQ(lists.TimestampRecords.Text(1), "01 02 03 04 16 2A ");
}

}  // namespace
}  // namespace tavrik
