// The live reception against a KISS server of the tests' own on the
// loopback address: whatever the server sends, however it is cut and
// however the connection fails, the recording reopens to exactly the
// frames that arrived whole, and every sink added to the reader is handed
// the same frames.
#include "decoder/live/live_receiver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "capture/capture_builder.h"
#include "decoder/live/recording_sink.h"
#include "decoder/presenter/decoder_controller.h"
#include "testing/bounded_thread.h"
#include "testing/frame_sinks.h"
#include "testing/kiss_stream.h"
#include "testing/kiss_test_server.h"
#include "testing/recorded_frames.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::KissStream;
using testing::KissTestServer;
using testing::RecordedFrame;
using testing::WaitUntil;
using Delays = std::vector<std::chrono::milliseconds>;

constexpr std::uint64_t kLocal = 1651315480000;  // the clock's first reading, then one more each

Bytes Telemetry(std::uint16_t battery_mv, std::uint8_t filler = 0) {
  return capture::TelemetryFrameBytes(testing::Fields(battery_mv), filler);
}

struct Event {
  enum Kind { kConnected, kConnectFailed, kDisconnected } kind;
  std::string reason;
  bool frame_cut = false;
  std::chrono::milliseconds retry_in{0};
};

struct Failure {
  std::string message;
  std::string path;
  bool operator==(const Failure&) const = default;
};

// A live reception recorded into a scratch directory, its frames kept by a
// sink of the test's own, then handed to `more_sinks`; run on a thread of
// its own, with the clock counting from kLocal and the waits before a new
// attempt noted and cut to 5 ms.
class Reception : public LiveEvents {
 public:
  explicit Reception(const std::string& address, const std::vector<FrameSink*>& more_sinks = {})
      : recording_(files_.path() / "live.kss"), recorder_(recording_.string()) {
    reader_.AddSink(recorder_);
    reader_.AddSink(frames_);
    for (FrameSink* const sink : more_sinks) reader_.AddSink(*sink);
    LiveReceiverOptions options;
    options.wait = [this](std::chrono::milliseconds delay) {
      {
        std::lock_guard lock(mutex_);
        delays_.push_back(delay);
      }
      return stop_.Sleep(5ms);
    };
    receiver_ = std::make_unique<LiveReceiver>(ParseKissServerAddress(address), reader_, *this,
                                               stop_, options);
    thread_.emplace([this] { receiver_->Run(); });
  }
  ~Reception() override { Stop(); }

  // Stops the reception; the recording is then complete.
  void Stop() {
    stop_.Request();
    if (thread_) {
      EXPECT_EQ(thread_->Join(), nullptr);
      thread_.reset();
    }
  }

  bool WaitForFrames(std::size_t count) {
    return WaitUntil([&] { return frames_.Count() >= count; });
  }
  bool WaitForEvents(Event::Kind kind, std::size_t count) {
    return WaitUntil([&] { return Events(kind).size() >= count; });
  }

  std::vector<RecordedFrame> Frames() { return frames_.Frames(); }
  std::vector<Failure> Failures() {
    std::lock_guard lock(mutex_);
    return failures_;
  }
  std::vector<Event> Events(Event::Kind kind) {
    std::lock_guard lock(mutex_);
    std::vector<Event> chosen;
    for (const Event& event : events_) {
      if (event.kind == kind) chosen.push_back(event);
    }
    return chosen;
  }
  std::vector<Event> AllEvents() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  Delays WaitsBeforeAttempts() {
    std::lock_guard lock(mutex_);
    return delays_;
  }
  const KissStreamReader& Reader() const { return reader_; }

  // The recording, read back through the capture parser, holds exactly the
  // frames handed on.
  void ExpectRecordingHoldsTheFrames() {
    EXPECT_EQ(testing::ReadRecordedFrames(recording_), Frames());
  }
  const std::filesystem::path& Recording() const { return recording_; }

 private:
  void Connected() override { Note({Event::kConnected, "", false, 0ms}); }
  void ConnectFailed(const std::string& reason, std::chrono::milliseconds retry_in) override {
    Note({Event::kConnectFailed, reason, false, retry_in});
  }
  void Disconnected(const std::string& reason, bool frame_cut,
                    std::chrono::milliseconds retry_in) override {
    Note({Event::kDisconnected, reason, frame_cut, retry_in});
  }
  void Note(Event event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }

  testing::ScratchDirectory files_;
  std::filesystem::path recording_;
  RecordingSink recorder_;
  testing::CountingSink frames_;
  StopSignal stop_;
  std::atomic<std::uint64_t> clock_{kLocal};
  std::mutex mutex_;
  std::vector<Failure> failures_;
  KissStreamReader reader_{[this](const DecoderError& error) {
                             std::lock_guard lock(mutex_);
                             failures_.push_back({error.what(), error.Path()});
                           },
                           [this] { return clock_++; }};
  std::vector<Event> events_;
  Delays delays_;
  std::unique_ptr<LiveReceiver> receiver_;
  std::optional<testing::BoundedThread> thread_;
};

// Frames of every kind, shared and repeated FENDs, escapes in every field,
// the server's own timestamps (escaped themselves), and bytes that are no
// frame, sent in pieces of every size.
TEST(LiveReceiver, TakesEveryFrameHoweverTheStreamIsCut) {
  constexpr std::uint64_t kServerMs = 0x0000C0DBC0DBC0DB;
  KissStream stream;
  stream.Raw(Bytes{0x55, 0xDB, 0x01});  // the connection starts inside a frame
  stream.Frame(Telemetry(0xC0DB, 0xDB));
  stream.ServerTime(kServerMs).Frame(Telemetry(0xDBC0, 0xC0));
  stream.Raw(Bytes{0xC0, 0xC0}).Frame(Bytes{1, 2, 3}, 1);
  stream.Raw(Bytes{0xC0, 0x00, 1, 0xDB, 0x41, 2, 0xC0});  // an invalid escape
  stream.Command(0, 6, Bytes{1}).Frame(Bytes{});
  stream.Raw(Bytes{0x20, 9, 0xC0});  // a frame sharing the FEND before it, port 2
  stream.Frame(Telemetry(3800));
  const std::vector<RecordedFrame> expected = {
      {kLocal, Telemetry(0xC0DB, 0xDB)},
      {kServerMs, Telemetry(0xDBC0, 0xC0)},
      {kLocal + 1, {1, 2, 3}},
      {kLocal + 2, {}},
      {kLocal + 3, {9}},
      {kLocal + 4, Telemetry(3800)},
  };

  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{61}, stream.Bytes().size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
    KissTestServer server;
    Reception reception(server.Address());
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(server.Send(stream.Bytes(), piece));
    ASSERT_TRUE(reception.WaitForFrames(expected.size()));
    reception.Stop();
    EXPECT_EQ(reception.Frames(), expected);
    reception.ExpectRecordingHoldsTheFrames();
    EXPECT_EQ(reception.Reader().Deframed(),
              (KissDeframerCounts{.frames = 8, .skipped_bytes = 3, .garbage_frames = 1}));
    EXPECT_EQ(reception.Reader().Received(),
              (ReceptionCounts{.frames = 6, .server_times = 1, .other_frames = 1}));

    // The window opens the recording to the three telemetry frames.
    DecoderView view;
    DecoderController controller(view, DateTimeFormat::Iso8601());
    controller.OpenFile(reception.Recording().string());
    ASSERT_EQ(controller.FrameCount(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto frame = controller.TelemetryFrames().Bytes(i);
      EXPECT_EQ(Bytes(frame.begin(), frame.end()), expected[i < 2 ? i : 5].data);
    }
  }
}

TEST(LiveReceiver, DropsAnOversizedFrameAndGoesOn) {
  KissTestServer server;
  Reception reception(server.Address());
  ASSERT_TRUE(server.Accept());
  KissStream stream;
  stream.Frame(Bytes{1}).Frame(Bytes(kMaxKissFrameSize, 0xC0)).Frame(Bytes{2});
  ASSERT_TRUE(server.Send(stream.Bytes(), 4096));
  ASSERT_TRUE(reception.WaitForFrames(2));
  reception.Stop();
  EXPECT_EQ(reception.Frames(), (std::vector<RecordedFrame>{{kLocal, {1}}, {kLocal + 1, {2}}}));
  EXPECT_EQ(reception.Reader().Deframed().oversized_frames, 1u);
  reception.ExpectRecordingHoldsTheFrames();
}

// The server goes away inside a frame: that frame and the server time
// sent for it are lost, the reception connects again at once, and the new
// connection's stream, starting with the rest of the cut frame, is taken
// from its first FEND on.
TEST(LiveReceiver, DropInsideAFrameLosesThatFrameOnly) {
  KissTestServer server;
  Reception reception(server.Address());
  KissStream first;
  first.Frame(Telemetry(4000)).ServerTime(kLocal - 1000);
  KissStream cut;
  cut.Frame(Telemetry(3900));
  const std::size_t half = cut.Bytes().size() / 2;
  KissStream second;
  second.Raw(std::span(cut.Bytes()).subspan(half)).Frame(Telemetry(3800));

  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(first.Bytes()));
  ASSERT_TRUE(server.Send(std::span(cut.Bytes()).first(half)));
  ASSERT_TRUE(reception.WaitForFrames(1));
  server.Drop();
  ASSERT_TRUE(reception.WaitForEvents(Event::kDisconnected, 1));
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(second.Bytes(), 7));
  ASSERT_TRUE(reception.WaitForFrames(2));
  reception.Stop();

  EXPECT_EQ(reception.Frames(),
            (std::vector<RecordedFrame>{{kLocal, Telemetry(4000)}, {kLocal + 1, Telemetry(3800)}}));
  const std::vector<Event> drops = reception.Events(Event::kDisconnected);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].reason, kClosedByServer);
  EXPECT_TRUE(drops[0].frame_cut);
  EXPECT_EQ(drops[0].retry_in, 0ms);
  EXPECT_EQ(reception.Events(Event::kConnected).size(), 2u);
  EXPECT_EQ(reception.WaitsBeforeAttempts(), Delays{});
  EXPECT_EQ(reception.Reader().Deframed().cut_frames, 1u);
  reception.ExpectRecordingHoldsTheFrames();
}

// A server that is restarted: refused attempts wait 1 s, then twice as
// long each time up to 30 s; once the server is back the recording goes on
// in the same file, and after the next frame the waits start again at 1 s.
TEST(LiveReceiver, RetriesARestartedServerWithGrowingWaits) {
  KissTestServer server;
  Reception reception(server.Address());
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(KissStream().Frame(Bytes{1}).Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(1));

  server.StopListening();
  ASSERT_TRUE(reception.WaitForEvents(Event::kConnectFailed, 8));
  server.Listen();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(KissStream().Frame(Bytes{2}).Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(2));

  server.StopListening();
  ASSERT_TRUE(reception.WaitForEvents(Event::kConnectFailed, 11));
  reception.Stop();

  const std::vector<Event> failures = reception.Events(Event::kConnectFailed);
  for (const Event& failure : failures) EXPECT_EQ(failure.reason, "Connection refused");
  const Delays waits = reception.WaitsBeforeAttempts();
  ASSERT_GE(waits.size(), 10u);
  const Delays growing(waits.begin(), waits.begin() + 8);
  EXPECT_EQ(growing, (Delays{1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}));
  // The attempts between the 8th failure and the server's return wait 30 s
  // too; the first wait after the second frame is 1 s again.
  std::size_t after_frame = 5;
  while (after_frame < waits.size() && waits[after_frame] == 30s) ++after_frame;
  ASSERT_LT(after_frame + 1, waits.size());
  EXPECT_EQ(waits[after_frame], 1s);
  EXPECT_EQ(waits[after_frame + 1], 2s);
  // Each wait is the one the event before it told of. (A connection the
  // server takes as it closes its listening socket is reset at once and
  // waited for like a refusal.)
  Delays told;
  for (const Event& event : reception.AllEvents()) {
    if (event.retry_in != 0ms) told.push_back(event.retry_in);
  }
  ASSERT_GE(told.size(), waits.size());
  EXPECT_LE(told.size(), waits.size() + 1) << "stopped while the last wait began";
  EXPECT_EQ(Delays(told.begin(), told.begin() + waits.size()), waits);
  EXPECT_EQ(reception.Frames(), (std::vector<RecordedFrame>{{kLocal, {1}}, {kLocal + 1, {2}}}));
  reception.ExpectRecordingHoldsTheFrames();
}

// A connection that ends before it delivers a frame counts as a failed
// attempt, so that a server taking connections only to drop them is not
// hammered.
TEST(LiveReceiver, ConnectionWithoutAFrameIsWaitedFor) {
  KissTestServer server;
  Reception reception(server.Address());
  ASSERT_TRUE(server.Accept());
  server.Drop();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(Bytes{0x55, 0xC0, 0x00, 1}));  // no frame completed
  server.Drop();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(KissStream().Frame(Bytes{3}).Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(1));
  reception.Stop();

  const std::vector<Event> drops = reception.Events(Event::kDisconnected);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].retry_in, 1s);
  EXPECT_FALSE(drops[0].frame_cut);
  EXPECT_EQ(drops[1].retry_in, 2s);
  EXPECT_TRUE(drops[1].frame_cut);
  EXPECT_EQ(reception.WaitsBeforeAttempts(), (Delays{1s, 2s}));
  EXPECT_EQ(reception.Frames(), (std::vector<RecordedFrame>{{kLocal, {3}}}));
  reception.ExpectRecordingHoldsTheFrames();
}

struct LoopbackHost {
  const char* name;
  const char* loopback;  // where the server listens
  const char* host;      // as the user writes it
};

void PrintTo(const LoopbackHost& host, std::ostream* out) { *out << host.host; }

class LiveReceiverHostTest : public ::testing::TestWithParam<LoopbackHost> {};

TEST_P(LiveReceiverHostTest, Connects) {
  const LoopbackHost& c = GetParam();
  std::optional<KissTestServer> server;
  try {
    server.emplace(c.loopback);
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no server on " << c.loopback << " (a machine without it): " << error.what();
  }
  Reception reception(std::string(c.host) + ":" + std::to_string(server->Port()));
  ASSERT_TRUE(server->Accept());
  ASSERT_TRUE(server->Send(KissStream().Frame(Bytes{7}).Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(1));
  reception.Stop();
  EXPECT_EQ(reception.Frames(), (std::vector<RecordedFrame>{{kLocal, {7}}}));
  reception.ExpectRecordingHoldsTheFrames();
}

INSTANTIATE_TEST_SUITE_P(LiveReceiver, LiveReceiverHostTest,
                         ::testing::Values(LoopbackHost{"Ipv4", "127.0.0.1", "127.0.0.1"},
                                           LoopbackHost{"Name", "127.0.0.1", "localhost"},
                                           LoopbackHost{"Ipv6", "::1", "[::1]"}),
                         [](const ::testing::TestParamInfo<LoopbackHost>& info) {
                           return info.param.name;
                         });

// Sinks of the test's own join the reception beside the recording: each
// is handed every frame with the records the recording holds, across a
// dropped connection. One that fails (an archive on a full disk) is
// reported once and ends neither the connection nor the other sinks'
// frames.
TEST(LiveReceiver, SinksAddedToTheReaderTakeEveryFrameAndAFailureIsReportedOnce) {
  testing::CountingSink counting;
  testing::FailingSink failing(2, kDiskFull, "/archive/live.kss");
  testing::CountingSink last;
  KissTestServer server;
  Reception reception(server.Address(), {&counting, &failing, &last});
  KissStream first;
  for (std::uint16_t battery = 3600; battery < 3604; ++battery) first.Frame(Telemetry(battery));
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(first.Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(4));
  server.Drop();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(KissStream().ServerTime(kLocal - 1000).Frame(Bytes{5}).Bytes()));
  ASSERT_TRUE(reception.WaitForFrames(5));
  reception.Stop();

  const std::vector<RecordedFrame> frames = reception.Frames();
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames.back(), (RecordedFrame{kLocal - 1000, {5}}));
  for (const testing::CountingSink* sink :
       {&counting, &last, static_cast<testing::CountingSink*>(&failing)}) {
    EXPECT_EQ(sink->Frames(), frames);
    EXPECT_EQ(sink->Records(), testing::ReadFileBytes(reception.Recording()));
  }
  EXPECT_EQ(reception.Failures(), (std::vector<Failure>{{kDiskFull, "/archive/live.kss"}}));
  EXPECT_EQ(reception.Events(Event::kDisconnected).size(), 1u) << "the drop alone";
  reception.ExpectRecordingHoldsTheFrames();
}

// Anything else out of a sink (no memory left) ends the run with it rather
// than passing for a failed connection.
TEST(LiveReceiver, ExceptionOutOfASinkEndsTheRun) {
  struct Failing : FrameSink, LiveEvents {
    void OnReceivedFrame(const ReceivedFrame&) override { throw std::bad_alloc(); }
    void Disconnected(const std::string&, bool, std::chrono::milliseconds) override {
      ++disconnections;
    }
    std::atomic<int> disconnections{0};
  } failing;
  KissTestServer server;
  StopSignal stop;
  KissStreamReader reader([](const DecoderError&) { ADD_FAILURE() << "not a DecoderError"; });
  reader.AddSink(failing);
  LiveReceiver receiver(ParseKissServerAddress(server.Address()), reader, failing, stop);
  testing::BoundedThread run([&] { receiver.Run(); });
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(server.Send(KissStream().Frame(Bytes{1}).Bytes()));
  const std::exception_ptr error = run.Join();
  ASSERT_NE(error, nullptr);
  EXPECT_THROW(std::rethrow_exception(error), std::bad_alloc);
  EXPECT_EQ(failing.disconnections, 0);
}

TEST(StopSignal, EndsASleepAtOnce) {
  StopSignal stop;
  std::atomic<bool> slept_through{true};
  testing::BoundedThread sleeper([&] { slept_through = stop.Sleep(std::chrono::hours(1)); });
  std::this_thread::sleep_for(10ms);
  stop.Request();
  EXPECT_EQ(sleeper.Join(), nullptr);
  EXPECT_FALSE(slept_through);
  EXPECT_FALSE(stop.Sleep(1h)) << "a stop stays requested";
}

}  // namespace
}  // namespace tavrik
