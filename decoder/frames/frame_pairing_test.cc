#include "decoder/frames/frame_pairing.h"

#include <gtest/gtest.h>

#include <vector>

#include "capture/capture_builder.h"
#include "decoder/capture/capture_lists.h"
#include "decoder/presenter/decoder_controller.h"
#include "decoder/capture/hex_text.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using capture::CaptureBuilder;
using testing::Fields;
using Bytes = std::vector<std::uint8_t>;

struct Collected : FrameRecordHandler {
  void OnTelemetryFrame(std::span<const std::uint8_t> frame) override {
    hex_lines.push_back(ToHexText(frame));
  }
  void OnFrame(const FrameRecord& record) override { frames.push_back(record); }
  std::vector<HexText> hex_lines;
  std::vector<FrameRecord> frames;
};

// The frames of `capture` streamed, and the same capture opened in the
// window's controller: the same records, frame by frame.
void ExpectSameAsTheWindow(const CaptureBuilder& capture, const char* story) {
  Collected collected;
  FramePairing pairing(collected);
  KssParser parser(pairing);
  parser.Feed(capture.Bytes());
  pairing.EndOfInput();

  testing::ScratchDirectory directory;
  DecoderView view;
  DecoderController controller(view, DateTimeFormat::Iso8601());
  try {
    controller.OpenFile(directory.WriteFile("capture.kss", capture.Bytes()));
  } catch (const DecoderError&) {
    // The first frame ends before one of its fields: the frames are read.
  }
  ASSERT_EQ(collected.frames.size(), static_cast<std::size_t>(controller.FrameCount())) << story;
  for (std::int32_t n = 1; n <= controller.FrameCount(); ++n) {
    EXPECT_EQ(collected.frames[n - 1], controller.Frames().Frame(n)) << story << ", frame " << n;
    EXPECT_EQ(collected.hex_lines[n - 1], controller.TelemetryFrames().Text(n - 1)) << story;
  }
}

TEST(FramePairingTest, PairsFramesWithTimestampRecordsByPositionAsTheWindowDoes) {
  ExpectSameAsTheWindow(CaptureBuilder()
                            .NumericTimestamp(1000)
                            .Telemetry(Fields(1), 0xC0)
                            .TextTimestamp("2022-04-30 11:00:00.000 UTC")
                            .Telemetry(Fields(2)),
                        "each record beside its frame");
  ExpectSameAsTheWindow(CaptureBuilder()
                            .Telemetry(Fields(1))
                            .Telemetry(Fields(2))
                            .NumericTimestamp(1000)
                            .DataRecord(Bytes{1, 2, 3}, kTimestampCommand)
                            .NumericTimestamp(3000),
                        "records after their frames, one not recognised");
  ExpectSameAsTheWindow(CaptureBuilder()
                            .NumericTimestamp(1000)
                            .NumericTimestamp(2000)
                            .NumericTimestamp(3000)
                            .Telemetry(Fields(1))
                            .Telemetry(Fields(2)),
                        "more records than frames, all before them");
  ExpectSameAsTheWindow(CaptureBuilder()
                            .NumericTimestamp(1000)
                            .Telemetry(Fields(1))
                            .Telemetry(Fields(2))
                            .Telemetry(Fields(3)),
                        "frames without records of their own carry the last one shown");
}

// The reception time of each frame, in milliseconds (0: none of its own),
// streamed and in the window, for captures where other frames have
// timestamp records of their own.
TEST(FramePairingTest, OtherFramesKeepTheirTimestampRecords) {
  const Bytes other{0x00, 0x86, 0xA2, 0x40};  // an AX.25 frame of another station
  const std::uint64_t kMarkedMs = 0x0180162A1234;  // stored bytes 4 and 5 are the marker
  const struct {
    CaptureBuilder capture;
    std::vector<std::uint64_t> reception_ms;
    const char* story;
  } cases[] = {
      {CaptureBuilder().NumericTimestamp(1000).DataRecord(other).NumericTimestamp(2000).Telemetry(Fields(1)),
       {2000},
       "a stamp, another frame, a stamp, a telemetry frame"},
      {CaptureBuilder()
           .NumericTimestamp(1000).Telemetry(Fields(1))
           .NumericTimestamp(2000).DataRecord(other)
           .NumericTimestamp(3000).DataRecord(other)
           .NumericTimestamp(4000).Telemetry(Fields(2)),
       {1000, 4000},
       "two other frames in a row"},
      {CaptureBuilder().NumericTimestamp(kMarkedMs).Telemetry(Fields(1)),
       {kMarkedMs, 0},
       "a stamp that is itself a telemetry frame"},
      {CaptureBuilder().NumericTimestamp(1000).Telemetry(Fields(1)).NumericTimestamp(kMarkedMs).DataRecord(other)
           .NumericTimestamp(3000).Telemetry(Fields(2)),
       // The stamp read as a frame is a frame like any other: it takes the
       // next stamp there is, and the last frame is left without.
       {1000, 3000, 0},
       "a stamp that is a telemetry frame, of another frame"},
      {CaptureBuilder().NumericTimestamp(1000).Telemetry(Fields(1)).Telemetry(Fields(2)).Telemetry(Fields(3)),
       {1000, 0, 0},
       "fewer stamps than frames"},
  };
  for (const auto& c : cases) {
    Collected collected;
    FramePairing pairing(collected);
    KssParser parser(pairing);
    parser.Feed(c.capture.Bytes());
    pairing.EndOfInput();
    std::vector<std::uint64_t> streamed;
    for (const FrameRecord& record : collected.frames) streamed.push_back(record.reception.milliseconds);
    EXPECT_EQ(streamed, c.reception_ms) << c.story;
    ExpectSameAsTheWindow(c.capture, c.story);
  }
}

// A capture cut right after a stamp: the stamp still goes with its frame,
// in the window and streamed.
TEST(FramePairingTest, StampBeforeTheCutStillPairs) {
  CaptureBuilder capture;
  capture.NumericTimestamp(1000).Telemetry(Fields(1)).Telemetry(Fields(2)).NumericTimestamp(2000);
  capture.Raw(Bytes{0xC0, 0x00, 0x01});  // a record cut off
  Collected collected;
  FramePairing pairing(collected);
  KssParser parser(pairing);
  parser.Feed(capture.Bytes());
  EXPECT_THROW(parser.Finish(), DecoderError);
  pairing.EndOfInput();
  ASSERT_EQ(collected.frames.size(), 2u);
  EXPECT_EQ(collected.frames[1].reception.milliseconds, 2000u);

  testing::ScratchDirectory directory;
  DecoderView view;
  DecoderController controller(view, DateTimeFormat::Iso8601());
  EXPECT_THROW(controller.OpenFile(directory.WriteFile("cut.kss", capture.Bytes())), DecoderError);
  ASSERT_EQ(controller.FrameCount(), 2);
  EXPECT_EQ(controller.Frames().Frame(2), collected.frames[1]);
}

}  // namespace
}  // namespace tavrik
