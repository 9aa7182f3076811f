// A live reception kept by the desktop program: recorded, shown as the
// recording shows once opened, and going on through every failure, each
// reported once by the reader.
#include "decoder/presenter/live_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "capture/capture_builder.h"
#include "decoder/decoder_error.h"
#include "decoder/live/kiss_stream_reader.h"
#include "testing/kiss_stream.h"
#include "testing/recorded_frames.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"
#include "testing/tmpfs_mount.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ReadRecordedFrames;
using testing::RecordedFrame;

constexpr std::uint64_t kFirstMs = 1651315480667;  // 2022-04-30 10:44:40.667 UTC

Bytes Telemetry(std::uint16_t battery_mv) {
  return capture::TelemetryFrameBytes(testing::Fields(battery_mv));
}

// A telemetry frame that ends inside its PA temperature.
Bytes CutTelemetry(std::uint16_t battery_mv) {
  // 46 bytes reach past the battery voltage but end inside the PA temperature.
  Bytes frame = Telemetry(battery_mv);
  frame.resize(46);
  return frame;
}

struct Failure {
  std::string message;
  std::string path;
  bool operator==(const Failure&) const = default;
};

class LiveCaptureTest : public ::testing::Test {
 protected:
  // Initialise is run with decoder_dir_ as the working directory, as in the controller tests, and
  // the directory is then restored.
  LiveCaptureTest() {
    const fs::path start = fs::current_path();
    fs::current_path(decoder_dir_.path());
    controller_.Initialise();
    fs::current_path(start);
  }

  // `frames`, each timed by the server, read together by the reader that
  // `capture` was added to.
  void Receive(const std::vector<RecordedFrame>& frames) {
    // Each frame is preceded by its server time, and the whole stream is fed to the reader in one
    // call.
    testing::KissStream stream;
    for (const RecordedFrame& frame : frames) {
      stream.ServerTime(frame.reception_ms).Frame(frame.data);
    }
    reader_.Feed(stream.Bytes());
  }

  // Returns the failures seen so far and empties the list, so each check sees only the new ones.
  std::vector<Failure> TakeReported() { return std::exchange(reported_, {}); }

  // The frames of `path` opened as any capture.
  std::vector<FrameRecord> Reopened(const std::string& path) {
    // A fresh controller opens the recording as any file, giving the frames a later reopening
    // would show.
    DecoderController reopened(view_, DateTimeFormat::Iso8601());
    reopened.OpenFile(path);
    std::vector<FrameRecord> frames;
    for (std::int32_t n = 1; n <= reopened.FrameCount(); ++n) frames.push_back(reopened.Frames().Frame(n));
    return frames;
  }

  std::vector<FrameRecord> Shown() const {
    std::vector<FrameRecord> frames;
    for (std::int32_t n = 1; n <= controller_.FrameCount(); ++n) {
      frames.push_back(controller_.Frames().Frame(n));
    }
    return frames;
  }

  testing::ScratchDirectory decoder_dir_;
  testing::ScratchDirectory files_;
  DecoderView view_;
  DecoderController controller_{view_, DateTimeFormat::Iso8601()};
  std::vector<Failure> reported_;
  // Each error the reader reports is kept with its message and path, for TakeReported.
  KissStreamReader reader_{[this](const DecoderError& error) {
    reported_.push_back({error.what(), error.Path()});
  }};
};

TEST_F(LiveCaptureTest, RecordsEachFrameAndShowsWhatTheRecordingShows) {
  const std::string path = (files_.path() / "pass.kss").string();
  LiveCapture capture(controller_, path);
  capture.AddSinksTo(reader_);
  // The file line names the recording as soon as the reception starts, before any frame arrives.
  EXPECT_EQ(controller_.Slots().FileNameLine.text, path);
  EXPECT_EQ(controller_.FrameCount(), 0);

  const std::vector<RecordedFrame> frames = {
      {kFirstMs, Telemetry(3600)},
      {kFirstMs + 10, Bytes{1, 2, 3}},  // another station
      {kFirstMs + 20, Telemetry(3700)},
  };
  Receive(frames);
  EXPECT_TRUE(TakeReported().empty());
  // All three frames are received and recorded, including the other station's, but only the two
  // telemetry frames are shown.
  EXPECT_EQ(reader_.Received().frames, 3u);
  EXPECT_EQ(reader_.LastReceptionMs(), kFirstMs + 20);
  EXPECT_EQ(capture.Recorder().FramesRecorded(), 3u);
  EXPECT_EQ(controller_.FrameCount(), 2);
  // The newest frame is the one shown.
  EXPECT_EQ(controller_.Slots().BatteryText.text, " Battery voltage:   3.700 V") << "the newest";

  EXPECT_EQ(ReadRecordedFrames(path), frames);
  // The frames shown live equal those the recording shows once reopened.
  EXPECT_EQ(Reopened(path), Shown());
}

TEST_F(LiveCaptureTest, RecordingThatCannotBeMadeLeavesTheControllerAsItWas) {
  const std::string existing = files_.WriteFile("old.kss", Bytes{0xC0, 0x00, 1, 0xC0});
  const DisplaySlots before = controller_.Slots();
  try {
    LiveCapture capture(controller_, existing);
    ADD_FAILURE() << "no error";
  } catch (const DecoderError& error) {
    // The path already exists, so the recording cannot be made.
    EXPECT_STREQ(error.what(), kFileAlreadyExists);
  }
  // The controller is left as it was, and the existing file keeps its bytes.
  EXPECT_EQ(controller_.Slots(), before);
  EXPECT_EQ(testing::ReadFileBytes(existing), (Bytes{0xC0, 0x00, 1, 0xC0}));
}

TEST_F(LiveCaptureTest, UnreadableNewestFramesAreReportedOnceAndAllShown) {
  const std::string path = (files_.path() / "pass.kss").string();
  LiveCapture capture(controller_, path);
  capture.AddSinksTo(reader_);
  Receive({{kFirstMs, CutTelemetry(3600)}, {kFirstMs + 1, CutTelemetry(3700)}});
  // Two cut frames bring a single report, naming the recording the reception started with.
  EXPECT_EQ(TakeReported(), (std::vector<Failure>{{InvalidIntegerMessage("$"), path}}));
  EXPECT_EQ(controller_.FrameCount(), 2);
  // The cut frames are shown anyway, the newest with the battery voltage it holds before the cut.
  EXPECT_EQ(controller_.Slots().BatteryText.text, " Battery voltage:   3.700 V")
      << "the fields before the cut are shown";

  Receive({{kFirstMs + 2, CutTelemetry(3800)}});
  // A third cut frame is still recorded, but it is not reported again.
  EXPECT_TRUE(TakeReported().empty()) << "reported once a reception";
  EXPECT_EQ(ReadRecordedFrames(path).size(), 3u);
}

// The disk fills up: the failure once, the frames still shown, and another
// recording takes the frames from then on.
TEST_F(LiveCaptureTest, FullDiskStopsTheRecordingButNotTheReception) {
  const fs::path disk = files_.path() / "disk";
  fs::create_directory(disk);
  // A 16 KiB tmpfs fills up partway through the 400 frames; the test is skipped where it cannot be
  // mounted.
  testing::TmpfsMount tmpfs(disk, "size=16k");
  TAVRIK_SKIP_UNLESS_MOUNTED(tmpfs);

  const std::string path = (disk / "pass.kss").string();
  LiveCapture capture(controller_, path);
  capture.AddSinksTo(reader_);
  std::vector<RecordedFrame> frames;
  // 16 KiB hold about 260 frames of 63 bytes.
  for (std::uint16_t i = 0; i < 400; ++i) frames.push_back({kFirstMs + i, Telemetry(3000 + i)});
  Receive(frames);
  // The full disk is reported once, stops the recording and leaves all 400 frames shown.
  EXPECT_EQ(TakeReported(), (std::vector<Failure>{{kDiskFull, path}}));
  EXPECT_TRUE(capture.Recorder().Stopped());
  EXPECT_EQ(controller_.FrameCount(), 400);
  const std::vector<RecordedFrame> on_disk = ReadRecordedFrames(path);
  ASSERT_GT(on_disk.size(), 100u);
  // The frames that reached the disk are the first ones received, in order.
  EXPECT_EQ(on_disk, std::vector<RecordedFrame>(
                         frames.begin(), frames.begin() + static_cast<long>(on_disk.size())));

  const std::string elsewhere = (files_.path() / "more.kss").string();
  // A new recording takes the frames from here on, and the file line now names it.
  capture.RecordTo(elsewhere);
  EXPECT_FALSE(capture.Recorder().Stopped());
  EXPECT_EQ(capture.Recorder().Path(), elsewhere);
  EXPECT_EQ(controller_.Slots().FileNameLine.text, elsewhere) << "the file now written is named";
  Receive({{kFirstMs + 500, Telemetry(3900)}});
  EXPECT_TRUE(TakeReported().empty());
  EXPECT_EQ(ReadRecordedFrames(elsewhere),
            (std::vector<RecordedFrame>{{kFirstMs + 500, Telemetry(3900)}}));
  // The reception went on, so the new frame is shown as the 401st.
  EXPECT_EQ(controller_.FrameCount(), 401);
}

}  // namespace
}  // namespace tavrik
