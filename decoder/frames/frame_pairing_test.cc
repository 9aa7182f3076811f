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
  controller.OpenFile(directory.WriteFile("capture.kss", capture.Bytes()));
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

}  // namespace
}  // namespace tavrik
