// tavrik-decode --live against a KISS server of the tests' own on the
// loopback address, run in the test process with a clock counting from
// kLocal and the waits before a new attempt cut short.
#include "cli/live_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>

#include "capture/capture_builder.h"
#include "cli/decode_command.h"
#include "testing/bounded_thread.h"
#include "testing/frame_sinks.h"
#include "testing/kiss_stream.h"
#include "testing/kiss_test_server.h"
#include "testing/recorded_frames.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"
#include "testing/tmpfs_mount.h"

namespace tavrik::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::KissStream;
using testing::KissTestServer;
using testing::RecordedFrame;
using testing::WaitUntil;

// The clock's first reading: each call of a run's clock returns the next millisecond, so frames
// the server does not time are stamped kLocal, kLocal + 1, and so on.
constexpr std::uint64_t kLocal = 1651315480000;

Bytes Telemetry(std::uint16_t battery_mv, std::uint8_t filler = 0) {
  return capture::TelemetryFrameBytes(testing::Fields(battery_mv), filler);
}

// Counts overlapping matches, since the search restarts one character after each match:
// Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Text that one thread writes and another reads as it grows.
class SharedText : public std::streambuf {
 public:
  // Returns a copy taken under the lock, so the test thread never reads the string while the run's
  // thread is appending to it.
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 protected:
  // The buffer has no put area, so every character the stream writes arrives here or in xsputn;
  // both take the lock.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      std::lock_guard lock(mutex_);
      text_ += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    std::lock_guard lock(mutex_);
    text_.append(text, static_cast<std::size_t>(size));
    return size;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// One run of tavrik-decode with `arguments`, on a thread of its own, the
// frames also handed to `sinks`.
class LiveRun {
 public:
  explicit LiveRun(std::vector<std::string> arguments, std::vector<FrameSink*> sinks = {})
      : arguments_(std::move(arguments)) {
    // The views point into arguments_, which this object keeps for as long as the run.
    const std::vector<std::string_view> views(arguments_.begin(), arguments_.end());
    options_ = ParseOptions(views);
    EXPECT_EQ(options_.error, "");
    LiveReceiverOptions receiver;
    // The receiver's waits before a new attempt ignore the length asked for and sleep 5 ms on
    // stop_, so tests that make it reconnect finish quickly.
    receiver.wait = [this](std::chrono::milliseconds) { return stop_.Sleep(5ms); };
    // The thread captures this, so it is started in the body, after every member it uses has been
    // constructed.
    thread_.emplace([this, receiver, sinks] {
      const LiveControls controls{.stop = stop_,
                                  .receiver = receiver,
                                  .clock = [this] { return clock_++; },
                                  .sinks = sinks};
      // status_ is written on the run's thread and read only after Stop or Join has joined that
      // thread; it stays -1 until the run returns.
      status_ = RunLiveDecoding(options_, out_, err_, DateTimeFormat::Iso8601(), controls);
    });
  }
  // Stopping in the destructor joins the thread before the members it uses are destroyed, even
  // when an ASSERT returns from a test early.
  ~LiveRun() { Stop(); }

  // Stops it, as SIGINT does; its exit status.
  int Stop() {
    stop_.Request();
    // A second Stop, including the destructor's after an explicit Stop, finds no thread and
    // returns the stored status.
    if (thread_) {
      EXPECT_EQ(thread_->Join(), nullptr);
      thread_.reset();
    }
    return status_;
  }
  // Waits for it to end by itself.
  int Join() {
    // Needs a thread still held, so it is called only for runs that end by themselves and never
    // after Stop.
    EXPECT_EQ(thread_->Join(), nullptr);
    thread_.reset();
    return status_;
  }

  std::string Out() { return out_text_.Text(); }
  std::string Err() { return err_text_.Text(); }

 private:
  std::vector<std::string> arguments_;
  Options options_;
  StopSignal stop_;
  std::atomic<std::uint64_t> clock_{kLocal};
  SharedText out_text_;
  SharedText err_text_;
  std::ostream out_{&out_text_};
  std::ostream err_{&err_text_};
  int status_ = -1;
  std::optional<testing::BoundedThread> thread_;
};

// The recording's frames, once it holds `count` of them.
bool WaitForRecordedFrames(const fs::path& recording, std::size_t count) {
  // Exceptions count as not yet: the file may not exist, or its last frame may be only half
  // written.
  return WaitUntil([&] {
    try {
      return testing::ReadRecordedFrames(recording).size() >= count;
    } catch (const std::exception&) {
      return false;  // not made yet, or a frame half written
    }
  });
}

struct Decoded {
  std::string out;
  std::string err;
};

Decoded DecodeFile(const std::string& option, const std::string& path) {
  std::vector<std::string_view> arguments;
  // An empty option adds no argument, which decodes in the text form.
  if (!option.empty()) arguments.push_back(option);
  arguments.push_back(path);
  std::ostringstream out;
  std::ostringstream err;
  RunDecodeCommand(arguments, out, err, DateTimeFormat::Iso8601());
  return {out.str(), err.str()};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class LiveDecodingTest : public ::testing::Test {
 protected:
  std::string RecordingPath(const std::string& name) const {
    return (files_.path() / name).string();
  }

  // A fresh server and scratch directory for each test.
  KissTestServer server_;
  testing::ScratchDirectory files_;
};

// Live, each form prints exactly what decoding the recording prints
// afterwards; unrecorded, the "file" column is the server's address.
TEST_F(LiveDecodingTest, PrintsEachFrameAsDecodingTheRecordingDoes) {
  Bytes short_frame = Telemetry(4000);
  // Fifty bytes keep the frame telemetry but cut its fields short, which yields the "frame 1"
  // error checked below.
  short_frame.resize(50);  // ends before the PA temperature
  KissStream stream;
  stream.ServerTime(0x01807A1BC0DB).Frame(short_frame);
  // Four frames in all: the short one, a three-byte frame that is not telemetry, and two full
  // telemetry frames, which makes the "4 frames received, 3 of them telemetry" below.
  stream.Frame(Bytes{1, 2, 3}).Frame(Telemetry(3800)).Frame(Telemetry(0xC0DB, 0xC0), 3);

  // The recorded pass runs in its own block, so that run is stopped and joined before the
  // unrecorded pass reuses the server.
  for (const std::string option : {"", "--csv", "--json"}) {
    SCOPED_TRACE("form " + option);
    const std::string recording = RecordingPath("live" + option + ".kss");
    std::vector<std::string> arguments = {"--live", server_.Address(), "--record", recording};
    if (!option.empty()) arguments.push_back(option);
    std::string recorded_out;
    {
      LiveRun run(arguments);
      ASSERT_TRUE(server_.Accept());
      ASSERT_TRUE(server_.Send(stream.Bytes(), 5));
      // Stops only once all four frames are in the recording, so stopping cannot cut the capture
      // that is decoded next.
      ASSERT_TRUE(WaitForRecordedFrames(recording, 4));
      EXPECT_EQ(run.Stop(), kExitSuccess);
      const Decoded decoded = DecodeFile(option, recording);
      recorded_out = run.Out();
      EXPECT_EQ(recorded_out, decoded.out);
      // Battery 3800 mV is printed as 3.800, proving a telemetry frame was decoded and not just
      // echoed.
      EXPECT_NE(decoded.out.find("3.800"), std::string::npos);
      EXPECT_EQ(decoded.err, recording + ": frame 1: '$' is not a valid integer value\n");
      // The decode error the file command names with the recording's path appears in the live
      // run's messages exactly once.
      EXPECT_EQ(Count(run.Err(), decoded.err), 1u) << run.Err();
      EXPECT_EQ(Count(run.Err(),
                      "4 frames received, 3 of them telemetry; 4 recorded in " + recording + "\n"),
                1u)
          << run.Err();
    }
    // The text form prints no file column, so there is nothing to compare without a recording.
    if (option.empty()) continue;  // the text form names no file

    LiveRun run({"--live", server_.Address(), option});
    ASSERT_TRUE(server_.Accept());
    ASSERT_TRUE(server_.Send(stream.Bytes()));
    // Waits for as many lines as the recorded run printed, since without a recording no file can
    // be polled.
    ASSERT_TRUE(WaitUntil([&] { return Count(run.Out(), "\n") == Count(recorded_out, "\n"); }));
    EXPECT_EQ(run.Stop(), kExitSuccess);
    // Unrecorded, the output equals the recorded output with every occurrence of the recording's
    // path replaced by HOST:PORT.
    EXPECT_EQ(run.Out(), Replaced(recorded_out, recording, server_.Address()));
  }
}

// The server gone inside a frame, then frames with bad escapes and over
// 64 KiB: each dropped and counted, nothing else changes, and the
// recording holds the frames that arrived whole.
TEST_F(LiveDecodingTest, DropsWhatIsNoFrameAndCountsIt) {
  const std::string recording = RecordingPath("live.kss");
  LiveRun run({"--live", server_.Address(), "--record", recording, "--csv"});
  KissStream cut;
  cut.Frame(Telemetry(3900));
  // The cut frame's encoded bytes are split in two; the first half goes on the first connection,
  // the rest on the second.
  const std::size_t half = cut.Bytes().size() / 2;
  ASSERT_TRUE(server_.Accept());
  ASSERT_TRUE(server_.Send(KissStream().Frame(Telemetry(4000)).Bytes()));
  // Waiting for the whole first frame to be recorded makes sure the half frame follows it before
  // the connection is dropped.
  ASSERT_TRUE(server_.Send(std::span(cut.Bytes()).first(half)));
  ASSERT_TRUE(WaitForRecordedFrames(recording, 1));
  server_.Drop();
  ASSERT_TRUE(server_.Accept());
  KissStream second;
  // On the new connection the rest of the cut frame comes before any frame start, so it is counted
  // as bytes before a first FEND: all of it but its closing byte, which gives the size - half - 1
  // below.
  second.Raw(std::span(cut.Bytes()).subspan(half));  // the rest of the cut frame
  // A raw frame whose escape byte is followed by a byte that is no valid escape, then a frame of
  // kMaxKissFrameSize bytes; the dropped counts below expect one of each.
  second.Raw(Bytes{0xC0, 0x00, 1, 0xDB, 0x41, 0xC0}).Frame(Bytes(kMaxKissFrameSize, 0x55));
  second.Frame(Telemetry(3800));
  ASSERT_TRUE(server_.Send(second.Bytes()));
  ASSERT_TRUE(WaitForRecordedFrames(recording, 2));
  EXPECT_EQ(run.Stop(), kExitSuccess);

  // Only the two whole frames are kept, timed by consecutive clock readings, so the dropped ones
  // took no reading.
  EXPECT_EQ(testing::ReadRecordedFrames(recording),
            (std::vector<RecordedFrame>{{kLocal, Telemetry(4000)}, {kLocal + 1, Telemetry(3800)}}));
  EXPECT_EQ(run.Out(), DecodeFile("--csv", recording).out);
  const std::string server = "127.0.0.1 port " + std::to_string(server_.Port());
  const std::string err = run.Err();
  // Two connections are announced: the first and the one after the drop.
  EXPECT_EQ(Count(err, "tavrik-decode: connected to " + server + "\n"), 2u) << err;
  EXPECT_EQ(Count(err, "tavrik-decode: connection to " + server +
                           " lost: closed by the server, the frame it cut discarded; "
                           "reconnecting\n"),
            1u)
      << err;
  EXPECT_EQ(Count(err,
                  "tavrik-decode: dropped: 1 with a bad escape, 1 over 64 KiB, 1 cut by a "
                  "lost connection, " +
                      std::to_string(cut.Bytes().size() - half - 1) +
                      " bytes before a first FEND, 0 bad server timestamps, 0 frames not "
                      "data\n"),
            1u)
      << err;
}

// Another station's frame between two telemetry frames keeps its own
// reception time: each telemetry frame is printed, as it arrives, with
// the time it was received.
TEST_F(LiveDecodingTest, EachTelemetryFrameIsPrintedWithItsOwnReceptionTime) {
  KissStream stream;
  stream.ServerTime(kLocal + 667).Frame(Telemetry(3600));
  stream.ServerTime(kLocal + 1667).Frame(Bytes{1, 2, 3});
  stream.ServerTime(kLocal + 2667).Frame(Telemetry(3700));
  LiveRun run({"--live", server_.Address(), "--csv"});
  ASSERT_TRUE(server_.Accept());
  ASSERT_TRUE(server_.Send(stream.Bytes()));
  // Three CSV line ends: the header and one row per telemetry frame, the three-byte frame printing
  // no row.
  ASSERT_TRUE(WaitUntil([&] { return Count(run.Out(), "\r\n") == 3; })) << run.Out();
  const std::string out = run.Out();
  EXPECT_EQ(run.Stop(), kExitSuccess);

  // The end of the second "\r\n" is where the second data row starts, so `first` holds the header
  // and the first row.
  const std::size_t second_row = out.find("\r\n", out.find("\r\n") + 2) + 2;
  const std::string first = out.substr(0, second_row);
  const std::string second = out.substr(second_row);
  // Each row carries the server time sent just before its own frame, not the time of the frame
  // between them.
  EXPECT_NE(first.find(",1,2022-04-30T10:44:40.667Z,"), std::string::npos) << out;
  EXPECT_NE(first.find(",3.600,"), std::string::npos) << out;
  EXPECT_NE(second.find(",2,2022-04-30T10:44:42.667Z,"), std::string::npos) << out;
  EXPECT_NE(second.find(",3.700,"), std::string::npos) << out;
  EXPECT_EQ(Count(run.Err(), "3 frames received, 2 of them telemetry\n"), 1u) << run.Err();
}

// Sinks of the caller's own (an archive, a forwarder) join the reception
// after the recording and the output: each is handed every frame with the
// records the recording holds. One that fails is reported once, the
// others, the recording and the output losing no frame; the run then ends
// with a failure.
TEST_F(LiveDecodingTest, FurtherSinksTakeEveryFrameAndAFailingOneIsReportedOnce) {
  testing::FailingSink failing(2, kDiskFull, "/archive/live.kss");
  testing::CountingSink counting;
  const std::string recording = RecordingPath("live.kss");
  KissStream stream;
  // Five frames, four of them telemetry and one three bytes long.
  for (std::uint16_t battery = 3600; battery < 3604; ++battery) stream.Frame(Telemetry(battery));
  stream.Frame(Bytes{1, 2, 3});
  LiveRun run({"--live", server_.Address(), "--record", recording, "--csv"}, {&failing, &counting});
  ASSERT_TRUE(server_.Accept());
  ASSERT_TRUE(server_.Send(stream.Bytes()));
  // The counting sink comes after the failing one, so its fifth frame shows every frame went past
  // the failure.
  ASSERT_TRUE(WaitUntil([&] { return counting.Count() == 5; }));
  EXPECT_EQ(run.Stop(), kExitFailure);

  const std::vector<RecordedFrame> recorded = testing::ReadRecordedFrames(recording);
  ASSERT_EQ(recorded.size(), 5u);
  EXPECT_EQ(counting.Frames(), recorded);
  // Besides the frames, the counting sink receives the same records, byte for byte, that the
  // recording file holds.
  EXPECT_EQ(counting.Records(), testing::ReadFileBytes(recording));
  // The failing sink is still handed all five frames after it fails.
  EXPECT_EQ(failing.Frames(), recorded);
  EXPECT_EQ(run.Out(), DecodeFile("--csv", recording).out);
  EXPECT_EQ(Count(run.Err(), "tavrik-decode: /archive/live.kss: Disk full\n"), 1u) << run.Err();
  // "Disk full" appears once in all the messages, not once per frame after the failure.
  EXPECT_EQ(Count(run.Err(), "Disk full"), 1u) << run.Err();
  EXPECT_EQ(Count(run.Err(), "5 frames received, 4 of them telemetry; 5 recorded in " + recording),
            1u)
      << run.Err();
}

TEST_F(LiveDecodingTest, ServerNotThereIsTriedAgainAndNamed) {
  const std::string address = server_.Address();
  const std::string server = "127.0.0.1 port " + std::to_string(server_.Port());
  server_.StopListening();
  const std::string recording = RecordingPath("live.kss");
  LiveRun run({"--live", address, "--record", recording});
  // Waits for three refusals, one for each of the waits checked below.
  ASSERT_TRUE(WaitUntil([&] { return Count(run.Err(), "cannot connect") >= 3; }));
  EXPECT_EQ(run.Stop(), kExitFailure) << "the run never received anything";
  const std::string err = run.Err();
  // The waits printed double each time, 1 s, 2 s, then 4 s, though the test's receiver actually
  // sleeps only 5 ms between attempts.
  for (const char* wait : {"1 s", "2 s", "4 s"}) {
    EXPECT_EQ(Count(err, "tavrik-decode: cannot connect to " + server +
                             ": Connection refused; trying again in " + wait + "\n"),
              1u)
        << err;
  }
  EXPECT_EQ(Count(err, "0 frames received, 0 of them telemetry; 0 recorded in " + recording), 1u);
  EXPECT_EQ(Count(err, "tavrik-decode: never connected to " + server + "\n"), 1u) << err;
  // No frame was ever received, so the recording file is not created.
  EXPECT_FALSE(fs::exists(recording)) << "no frame, no recording";
}

TEST_F(LiveDecodingTest, RecordingThatCannotBeMadeIsNamedAndNothingIsReceived) {
  // An existing capture must not be overwritten; its bytes are checked unchanged at the end.
  const std::string existing = files_.WriteFile("old.kss", Bytes{0xC0, 0x00, 1, 0xC0});
  const std::string in_missing_directory = RecordingPath("gone/live.kss");
  for (const auto& [recording, message] : {std::pair(existing, kFileAlreadyExists),
                                           std::pair(in_missing_directory, kDirectoryNotFound)}) {
    LiveRun run({"--live", server_.Address(), "--record", recording});
    // The run ends by itself, so Join is used and nothing requests a stop.
    EXPECT_EQ(run.Join(), kExitFailure);
    EXPECT_EQ(run.Err(), "tavrik-decode: " + recording + ": " + message + "\n");
    EXPECT_EQ(run.Out(), "");
    // The recording is opened before connecting: when it fails, the server is never contacted.
    EXPECT_FALSE(server_.Accept(100ms)) << "no connection was made";
  }
  EXPECT_EQ(testing::ReadFileBytes(existing), (Bytes{0xC0, 0x00, 1, 0xC0}));
  // The missing directory is not created for the recording.
  EXPECT_FALSE(fs::exists(in_missing_directory));
}

// A recording onto a disk that fills up: reported once, the frames before
// it recorded whole, and every frame printed all the same.
TEST_F(LiveDecodingTest, RecordingOntoAFullDiskStopsWhilePrintingGoesOn) {
  const fs::path disk = files_.path() / "disk";
  fs::create_directory(disk);
  // A 64 KiB tmpfs makes the disk fill up; without the mount the test is skipped.
  testing::TmpfsMount tmpfs(disk, "size=64k");
  TAVRIK_SKIP_UNLESS_MOUNTED(tmpfs);
  const std::string recording = (disk / "live.kss").string();
  // About 190 kB of recording is several times the 64 KiB disk, so the failure comes well before
  // the last frame.
  constexpr std::uint16_t kFrames = 3000;  // some 190 kB recorded
  KissStream stream;
  for (std::uint16_t i = 0; i < kFrames; ++i) stream.Frame(Telemetry(i));

  LiveRun run({"--live", server_.Address(), "--record", recording, "--csv"});
  ASSERT_TRUE(server_.Accept());
  ASSERT_TRUE(server_.Send(stream.Bytes(), 4096));
  // The header plus one row for every one of the 3000 frames: all are printed after the recording
  // stops.
  ASSERT_TRUE(WaitUntil([&] { return Count(run.Out(), "\r\n") == kFrames + 1; }));
  EXPECT_EQ(run.Stop(), kExitFailure);

  EXPECT_EQ(Count(run.Err(), "tavrik-decode: " + recording +
                                 ": Disk full; recording stopped, frames are still decoded\n"),
            1u)
      << run.Err();
  const std::vector<RecordedFrame> recorded = testing::ReadRecordedFrames(recording);
  // Between 100 and 2999 frames recorded: the disk took some and refused the rest.
  ASSERT_GT(recorded.size(), 100u);
  ASSERT_LT(recorded.size(), kFrames);
  // Frame i holds battery i and clock reading kLocal + i, so the recorded frames are the first
  // ones in order, none skipped or broken before the failure.
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    ASSERT_EQ(recorded[i], (RecordedFrame{kLocal + i, Telemetry(static_cast<std::uint16_t>(i))}));
  }
  // The summary counts all 3000 frames received but only the recorded ones as recorded.
  EXPECT_EQ(Count(run.Err(), std::to_string(kFrames) + " frames received, " +
                                 std::to_string(kFrames) + " of them telemetry; " +
                                 std::to_string(recorded.size()) + " recorded in " + recording),
            1u)
      << run.Err();
}

}  // namespace
}  // namespace tavrik::cli
