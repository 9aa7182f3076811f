#include "decoder/capture/capture_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "capture/capture_builder.h"
#include "decoder/presenter/decoder_controller.h"
#include "testing/recorded_frames.h"
#include "testing/permission_bits.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"
#include "testing/tmpfs_mount.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ReadRecordedFrames;
using testing::RecordedFrame;

constexpr std::uint64_t kFirstMs = 1651315480667;

// A telemetry frame with FEND and FESC in its fields, a frame that is not
// telemetry, a frame with no data, and one with the marker at un-escaped
// bytes 4 and 5 that the escape before it moves to stored bytes 5 and 6,
// so that it is not telemetry either.
std::vector<RecordedFrame> MixedFrames() {
  const Bytes shifted_marker{0, 0xC0, 0, 0, 0x16, 0x2A, 1, 2};
  return {
      {kFirstMs, capture::TelemetryFrameBytes(testing::Fields(0xC0DB), 0xDB)},
      {kFirstMs + 1, {1, 2, 3}},
      {kFirstMs + 2, {}},
      {kFirstMs + 3, shifted_marker},
      {kFirstMs + 3, capture::TelemetryFrameBytes(testing::Fields(3800))},
  };
}

std::string Open(DecoderController& controller, const std::string& path) {
  try {
    controller.OpenFile(path);
  } catch (const DecoderError& error) {
    return error.what();
  }
  return "";
}

TEST(CaptureRecorder, RecordsEachFrameAsTimestampThenDataRecord) {
  testing::ScratchDirectory files;
  const fs::path path = files.path() / "live.kss";
  const std::vector<RecordedFrame> frames = MixedFrames();
  Bytes expected;
  {
    CaptureRecorder recorder(path.string());
    for (const RecordedFrame& frame : frames) {
      const Bytes records = testing::ReceivedFrameRecords(frame);
      EXPECT_TRUE(recorder.Append(records));
      expected.insert(expected.end(), records.begin(), records.end());
      // Nothing is held back: the file holds every frame appended so far.
      EXPECT_EQ(testing::ReadFileBytes(path), expected);
    }
    EXPECT_EQ(recorder.FramesRecorded(), frames.size());
    EXPECT_EQ(recorder.BytesRecorded(), expected.size());
  }
  EXPECT_EQ(ReadRecordedFrames(path), frames);

  // The window reads it as any capture: the two telemetry frames, each
  // with its own timestamp record, the other frames' left to them.
  DecoderView view;
  DecoderController controller(view, DateTimeFormat::Iso8601());
  ASSERT_EQ(Open(controller, path.string()), "");
  ASSERT_EQ(controller.FrameCount(), 2);
  EXPECT_EQ(controller.TimestampRecords().size(), frames.size());
  const auto telemetry = controller.TelemetryFrames().Bytes(0);
  EXPECT_EQ(Bytes(telemetry.begin(), telemetry.end()), frames[0].data);
  EXPECT_EQ(controller.Frames().Frame(1).reception.milliseconds, kFirstMs);
  EXPECT_EQ(controller.Frames().Frame(2).reception.milliseconds, kFirstMs + 3);
}

TEST(CaptureRecorder, NeverTakesAFileThatCannotBeMadeNew) {
  testing::ScratchDirectory files;
  const struct {
    const char* name;
    std::function<std::string()> make;  // the path
    const char* message;
  } cases[] = {
      {"existing file",
       [&] {
         return files.WriteFile("old.kss", Bytes{0xC0, 0x00, 1, 0xC0});
       },
       kFileAlreadyExists},
      {"existing empty file", [&] { return files.WriteFile("empty.kss", Bytes{}); },
       kFileAlreadyExists},
      {"missing directory", [&] { return (files.path() / "gone" / "live.kss").string(); },
       kDirectoryNotFound},
      {"file in place of the directory",
       [&] { return files.WriteFile("plain", Bytes{1}) + "/live.kss"; }, kDirectoryNotFound},
      {"directory", [&] { return files.path().string(); }, kFileAlreadyExists},
      {"dangling link",
       [&] {
         const fs::path link = files.path() / "link.kss";
         fs::create_symlink(files.path() / "nowhere.kss", link);
         return link.string();
       },
       kFileAlreadyExists},
  };
  for (const auto& c : cases) {
    const std::string path = c.make();
    const std::optional<Bytes> before =
        fs::is_regular_file(path) ? std::optional(testing::ReadFileBytes(path)) : std::nullopt;
    try {
      CaptureRecorder recorder(path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DecoderError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
      EXPECT_EQ(error.Path(), path) << c.name;
    }
    if (before) {
      EXPECT_EQ(testing::ReadFileBytes(path), *before) << c.name << " is left as it was";
    }
  }
}

TEST(CaptureRecorder, RefusesADirectoryItCannotWriteIn) {
  testing::ScratchDirectory files;
  const fs::path locked = files.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string path = (locked / "live.kss").string();
  try {
    // As root too (as CI runs), the folder refuses as it does its owner.
    const testing::PermissionBitsObeyed as_any_user;
    CaptureRecorder recorder(path);
    ADD_FAILURE() << "no error";
  } catch (const DecoderError& error) {
    EXPECT_STREQ(error.what(), kFileAccessDenied);
    EXPECT_EQ(error.Path(), path);
  }
  fs::permissions(locked, fs::perms::owner_all);
}

// The file is made with the first frame: a reception that brought none
// leaves nothing behind, whether it ended or went on in another file.
TEST(CaptureRecorder, MakesNoFileUntilAFrameComes) {
  testing::ScratchDirectory files;
  const fs::path first = files.path() / "first.kss";
  const fs::path second = files.path() / "second.kss";
  {
    CaptureRecorder recorder(first.string());
    EXPECT_FALSE(recorder.Stopped());
    EXPECT_FALSE(fs::exists(first));
    recorder.StartNewFile(second.string());
    EXPECT_FALSE(recorder.Stopped());
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

// A file made by someone else between the check and the first frame is
// left as it is: the first frame reports it once, and the recorder stops.
TEST(CaptureRecorder, FileMadeSinceTheCheckIsReportedOnceAndLeftAlone) {
  testing::ScratchDirectory files;
  const fs::path path = files.path() / "live.kss";
  CaptureRecorder recorder(path.string());
  files.WriteFile("live.kss", Bytes{9});
  const Bytes records = testing::ReceivedFrameRecords({kFirstMs, {7}});
  try {
    recorder.Append(records);
    ADD_FAILURE() << "no error";
  } catch (const DecoderError& error) {
    EXPECT_STREQ(error.what(), kFileAlreadyExists);
    EXPECT_EQ(error.Path(), path.string());
  }
  EXPECT_TRUE(recorder.Stopped());
  EXPECT_FALSE(recorder.Append(records)) << "stopped, and silent";
  EXPECT_EQ(recorder.FramesRecorded(), 0u);
  EXPECT_EQ(testing::ReadFileBytes(path), Bytes{9});
}

// A recording onto a disk that fills up: the message once, then nothing
// more written or reported; what is on the disk is every frame before the
// failure, whole. Another file takes the recording up again.
TEST(CaptureRecorder, StopsOnAFullDiskWithTheFramesBeforeItWhole) {
  testing::ScratchDirectory files;
  const fs::path disk = files.path() / "disk";
  fs::create_directory(disk);
  testing::TmpfsMount tmpfs(disk, "size=64k");
  TAVRIK_SKIP_UNLESS_MOUNTED(tmpfs);

  const fs::path path = disk / "live.kss";
  CaptureRecorder recorder(path.string());
  std::vector<RecordedFrame> sent;
  int failures = 0;
  // 64 KiB hold about a thousand frames of 63 bytes.
  for (std::uint16_t i = 0; i < 3000; ++i) {
    const RecordedFrame frame{kFirstMs + i, capture::TelemetryFrameBytes(testing::Fields(i))};
    try {
      if (recorder.Append(testing::ReceivedFrameRecords(frame))) sent.push_back(frame);
    } catch (const DecoderError& error) {
      EXPECT_STREQ(error.what(), kDiskFull) << "the message alone, without the file";
      EXPECT_EQ(error.Path(), path.string());
      ++failures;
    }
  }
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(recorder.Stopped());
  EXPECT_GT(sent.size(), 100u);
  EXPECT_LT(sent.size(), 3000u);
  EXPECT_EQ(recorder.FramesRecorded(), sent.size());
  EXPECT_EQ(fs::file_size(path), recorder.BytesRecorded()) << "cut back to whole frames";
  EXPECT_EQ(ReadRecordedFrames(path), sent);

  const fs::path elsewhere = files.path() / "more.kss";
  recorder.StartNewFile(elsewhere.string());
  EXPECT_FALSE(recorder.Stopped());
  EXPECT_TRUE(recorder.Append(testing::ReceivedFrameRecords({kFirstMs, {7}})));
  EXPECT_EQ(ReadRecordedFrames(elsewhere), (std::vector<RecordedFrame>{{kFirstMs, {7}}}));
  EXPECT_EQ(ReadRecordedFrames(path), sent) << "the full disk's recording is left as it was";
}

TEST(CaptureRecorder, ReadOnlyDiskRefusesTheRecording) {
  testing::ScratchDirectory files;
  const fs::path disk = files.path() / "disk";
  fs::create_directory(disk);
  testing::TmpfsMount tmpfs(disk, "size=64k");
  TAVRIK_SKIP_UNLESS_MOUNTED(tmpfs);
  ASSERT_TRUE(tmpfs.MakeReadOnly()) << std::strerror(errno);
  try {
    CaptureRecorder recorder((disk / "live.kss").string());
    ADD_FAILURE() << "no error";
  } catch (const DecoderError& error) {
    EXPECT_STREQ(error.what(), kFileAccessDenied);
  }
}

}  // namespace
}  // namespace tavrik
