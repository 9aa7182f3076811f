// The controller during a live reception: the window's look as frames
// arrive, and the same lists and frames as the recording gives once it is
// opened like any capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "capture/capture_builder.h"
#include "decoder/capture/capture_recorder.h"
#include "decoder/capture/capture_records.h"
#include "decoder/presenter/decoder_controller.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t kFirstMs = 1651315480667;  // 2022-04-30 10:44:40.667 UTC

Bytes Telemetry(std::uint16_t battery_mv, std::uint8_t filler = 0) {
  return capture::TelemetryFrameBytes(testing::Fields(battery_mv), filler);
}

// Hands `frame`, received at `reception_ms`, to `controller` as a live
// reception does: its records as the recording holds them.
bool Receive(DecoderController& controller, std::uint64_t reception_ms,
             std::span<const std::uint8_t> frame) {
  Bytes records;
  AppendReceivedFrameRecords(reception_ms, frame, records);
  return controller.AppendReceivedFrame(records);
}

template <typename List>
std::vector<std::string> Entries(const List& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.size(); ++i) entries.push_back(list.Text(i));
  return entries;
}

class LiveControllerTest : public ::testing::Test {
 protected:
  LiveControllerTest() {
    // Initialise takes the current directory as the decoder directory.
    const fs::path start = fs::current_path();
    fs::current_path(decoder_dir_.path());
    live_.Initialise();
    reopened_.Initialise();
    fs::current_path(start);
  }

  const DisplaySlots& Shown() const { return live_.Slots(); }

  testing::ScratchDirectory decoder_dir_;
  testing::ScratchDirectory files_;
  DecoderView view_;
  DecoderController live_{view_, DateTimeFormat::Iso8601()};
  DecoderController reopened_{view_, DateTimeFormat::Iso8601()};
};

TEST_F(LiveControllerTest, LookFollowsTheNewestFrameUnlessTheUserSteppedBack) {
  live_.StartReception("/captures/pass.kss");
  const DisplaySlots idle = Shown();
  EXPECT_TRUE(idle.LogoVisible);
  EXPECT_FALSE(idle.FrameSelector.visible);
  EXPECT_FALSE(idle.BatteryText.visible);
  EXPECT_FALSE(idle.WriteHexCommand);
  EXPECT_EQ(idle.FileNameLine.text, "/captures/pass.kss");
  EXPECT_EQ(live_.HexFilePath(), (decoder_dir_.path() / "pass.HEX").string());

  // A frame that is not telemetry changes nothing the window shows.
  EXPECT_FALSE(Receive(live_, kFirstMs, Bytes{1, 2, 3}));
  EXPECT_EQ(Shown(), idle);
  EXPECT_EQ(live_.FrameCount(), 0);
  EXPECT_EQ(live_.TimestampRecords().size(), 1u);

  // The first telemetry frame: Open's look for a capture of one frame.
  EXPECT_TRUE(Receive(live_, kFirstMs + 1000, Telemetry(4000)));
  EXPECT_EQ(live_.FrameCount(), 1);
  EXPECT_FALSE(Shown().LogoVisible);
  EXPECT_FALSE(Shown().FrameSelector.visible);
  EXPECT_FALSE(Shown().ChoosePrompt.visible);
  EXPECT_TRUE(Shown().BatteryText.visible);
  EXPECT_TRUE(Shown().WriteHexCommand);
  EXPECT_EQ(Shown().StatusText.text, " Telemetry data ");
  EXPECT_EQ(Shown().FrameCountText.text, " This file contains  1  frame");
  EXPECT_EQ(Shown().BatteryText.text, " Battery voltage:   4.000 V");
  // Shown with its own timestamp record, not the one of the frame before.
  EXPECT_EQ(Shown().RxDateText.text, " RX date: 2022-04-30 10:44:41 UTC");

  // The second: the several-frames look, showing the newest.
  Receive(live_, kFirstMs + 2000, Telemetry(3900));
  EXPECT_TRUE(Shown().FrameSelector.visible);
  EXPECT_TRUE(Shown().ChoosePrompt.visible);
  EXPECT_EQ(Shown().FrameSelector.maximum, 2);
  EXPECT_EQ(Shown().FrameSelector.position, 2);
  EXPECT_EQ(live_.SelectedFrame(), 2);
  EXPECT_EQ(Shown().FrameNumberText.text, "2");
  EXPECT_EQ(Shown().BatteryText.text, " Battery voltage:   3.900 V");
  EXPECT_EQ(Shown().FrameCountText.text, " This file contains  2  frames");

  // Stepped back to frame 1, the user keeps it while frames come.
  live_.Select(1);
  Receive(live_, kFirstMs + 3000, Telemetry(3800));
  EXPECT_EQ(live_.SelectedFrame(), 1);
  EXPECT_EQ(Shown().FrameSelector.position, 1);
  EXPECT_EQ(Shown().FrameSelector.maximum, 3);
  EXPECT_EQ(Shown().FrameCountText.text, " This file contains  3  frames");
  EXPECT_EQ(Shown().BatteryText.text, " Battery voltage:   4.000 V");

  // Back at the newest, it follows again.
  live_.Select(3);
  Receive(live_, kFirstMs + 4000, Telemetry(3700));
  EXPECT_EQ(live_.SelectedFrame(), 4);
  EXPECT_EQ(Shown().FrameSelector.maximum, 4);
  EXPECT_EQ(Shown().BatteryText.text, " Battery voltage:   3.700 V");
}

// Whatever arrives, the recording opened afterwards gives what the live
// controller held: the lists entry for entry, every frame record, the
// slots of the newest frame and the .HEX file.
TEST_F(LiveControllerTest, RecordingReopensToWhatWasShownLive) {
  Bytes short_frame = Telemetry(3600);
  short_frame.resize(45);                                       // ends before the PA temperature
  const Bytes shifted_marker{0, 0xC0, 0, 0, 0x16, 0x2A, 1, 2};  // not telemetry when stored
  const struct {
    std::uint64_t reception_ms;
    Bytes data;
  } arrivals[] = {
      {kFirstMs, Bytes{1, 2, 3}},
      {kFirstMs + 1, Telemetry(0xC0DB, 0xDB)},
      {kFirstMs + 2, shifted_marker},
      {kFirstMs + 3, Bytes{}},
      {kFirstMs + 4, short_frame},
      {kFirstMs + 4, Telemetry(0xDBC0, 0xC0)},
      {0, Telemetry(3500)},
      // Times whose bytes 4 and 5 are the telemetry marker: their timestamp
      // records read as telemetry frames too.
      {0x0180162A1234, Telemetry(3300)},
      {0x0180162A1235, Bytes{5}},
      {kFirstMs + 10, Telemetry(3400)},
  };
  const std::string recording = (files_.path() / "pass.kss").string();
  live_.StartReception(recording);
  int shown_failures = 0;
  {
    CaptureRecorder recorder(recording);
    for (const auto& arrival : arrivals) {
      Bytes records;
      AppendReceivedFrameRecords(arrival.reception_ms, arrival.data, records);
      recorder.Append(records);
      try {
        live_.AppendReceivedFrame(records);
      } catch (const DecoderError& error) {
        EXPECT_STREQ(error.what(), "'$' is not a valid integer value");
        ++shown_failures;
      }
    }
  }
  // The short frame and a timestamp record read as a frame, each when it
  // was the newest.
  EXPECT_EQ(shown_failures, 2);

  ASSERT_EQ(reopened_.OpenFile(recording), OpenOutcome::kSeveralFrames);
  ASSERT_EQ(live_.FrameCount(), 8);
  EXPECT_EQ(reopened_.FrameCount(), live_.FrameCount());
  EXPECT_EQ(Entries(reopened_.StoredFrames()), Entries(live_.StoredFrames()));
  EXPECT_EQ(Entries(reopened_.TelemetryFrames()), Entries(live_.TelemetryFrames()));
  EXPECT_EQ(Entries(reopened_.TimestampRecords()), Entries(live_.TimestampRecords()));
  for (std::int32_t n = 1; n <= live_.FrameCount(); ++n) {
    EXPECT_EQ(reopened_.Frames().Frame(n), live_.Frames().Frame(n)) << "frame " << n;
  }
  EXPECT_EQ(reopened_.HexFilePath(), live_.HexFilePath());

  // The newest frame has no timestamp record of its own: a frame read as a
  // timestamp record before it took the one that came with it. Its
  // reception time slot keeps what was shown before, which depends on the
  // frames stepped through.
  ASSERT_FALSE(live_.Frames().Frame(live_.FrameCount()).reception.Known());
  reopened_.Select(live_.FrameCount());
  DisplaySlots shown_live = live_.Slots();
  shown_live.RxDateText = reopened_.Slots().RxDateText;
  EXPECT_EQ(reopened_.Slots(), shown_live);

  live_.Write();
  const std::vector<std::uint8_t> live_hex = testing::ReadFileBytes(live_.HexFilePath());
  reopened_.Write();
  EXPECT_EQ(testing::ReadFileBytes(reopened_.HexFilePath()), live_hex);
}

// A new reception starts from nothing, whatever was open before.
TEST_F(LiveControllerTest, StartReceptionForgetsTheCaptureOpenBefore) {
  const std::string path = files_.WriteFile(
      "old.kss",
      capture::CaptureBuilder().NumericTimestamp(kFirstMs).Telemetry(testing::Fields(1)).Bytes());
  ASSERT_EQ(live_.OpenFile(path), OpenOutcome::kOneFrame);
  live_.StartReception("127.0.0.1:8001");
  EXPECT_EQ(live_.FrameCount(), 0);
  EXPECT_TRUE(live_.TimestampRecords().empty());
  EXPECT_TRUE(Shown().LogoVisible);
  EXPECT_FALSE(Shown().WriteHexCommand);
  Receive(live_, kFirstMs + 5, Telemetry(4000));
  EXPECT_EQ(live_.Frames().Frame(1).reception.milliseconds, kFirstMs + 5);
  EXPECT_EQ(Shown().FrameCountText.text, " This file contains  1  frame");
}

}  // namespace
}  // namespace tavrik
