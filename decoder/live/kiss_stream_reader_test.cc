// The one path of a live reception's bytes, without a socket: the frames
// handed to every sink once, a failing sink reported without costing the
// others a frame, and what the end of a connection tells the transport.
#include "decoder/live/kiss_stream_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/capture_builder.h"
#include "testing/frame_sinks.h"
#include "testing/kiss_stream.h"
#include "testing/recorded_frames.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::CountingSink;
using testing::KissStream;
using testing::RecordedFrame;

constexpr std::uint64_t kLocal = 1651315480000;  // the clock's first reading, then one more each
constexpr std::uint64_t kServerMs = 1651315474651;

Bytes Telemetry(std::uint16_t battery_mv) {
  return capture::TelemetryFrameBytes(testing::Fields(battery_mv));
}

struct Failure {
  std::string message;
  std::string path;
  bool operator==(const Failure&) const = default;
};

// A reader with a clock counting from kLocal, keeping the failures of its
// sinks.
class KissStreamReaderTest : public ::testing::Test {
 protected:
  std::uint64_t clock_ = kLocal;
  std::vector<Failure> failures_;
  KissStreamReader reader_{[this](const DecoderError& error) {
                             failures_.push_back({error.what(), error.Path()});
                           },
                           [this] { return clock_++; }};
};

// Notes which sink was handed which frame, and where its records lay.
class NotingSink : public FrameSink {
 public:
  struct Note {
    int sink;
    std::uint64_t reception_ms;
    const std::uint8_t* records;
  };
  NotingSink(int sink, std::vector<Note>& notes) : sink_(sink), notes_(notes) {}
  void OnReceivedFrame(const ReceivedFrame& frame) override {
    notes_.push_back({sink_, frame.reception_ms, frame.records.data()});
  }

 private:
  const int sink_;
  std::vector<Note>& notes_;
};

TEST_F(KissStreamReaderTest, HandsEachFrameOnceToEverySinkInTheOrderAdded) {
  std::vector<NotingSink::Note> notes;
  NotingSink first(1, notes);
  NotingSink second(2, notes);
  CountingSink counting;
  reader_.AddSink(first);
  reader_.AddSink(second);
  reader_.AddSink(counting);
  const std::vector<RecordedFrame> frames = {
      {kLocal, Telemetry(3600)}, {kServerMs, Bytes{0xC0, 0xDB}}, {kLocal + 1, Telemetry(3700)}};
  KissStream stream;
  stream.Frame(frames[0].data).Command(0, 6, Bytes{1});
  stream.ServerTime(kServerMs).Frame(frames[1].data, 2).Frame(frames[2].data);

  reader_.Connected();
  reader_.Feed(stream.Bytes());

  ASSERT_EQ(notes.size(), 6u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].sink, 1 + int(i % 2)) << i;
    EXPECT_EQ(notes[i].reception_ms, frames[i / 2].reception_ms) << i;
  }
  for (std::size_t i = 0; i < notes.size(); i += 2) {
    EXPECT_EQ(notes[i].records, notes[i + 1].records) << "the same records for every sink";
  }
  EXPECT_EQ(counting.Frames(), frames);
  Bytes records;
  for (const RecordedFrame& frame : frames) {
    const Bytes one = testing::ReceivedFrameRecords(frame);
    records.insert(records.end(), one.begin(), one.end());
  }
  EXPECT_EQ(counting.Records(), records);
  EXPECT_EQ(reader_.Received(),
            (ReceptionCounts{.frames = 3, .server_times = 1, .other_frames = 1}));
  EXPECT_EQ(reader_.LastReceptionMs(), kLocal + 1);
  EXPECT_TRUE(failures_.empty());
}

// The second sink fails on the second of four frames read together: the
// failure is reported once, and every sink, the failing one included, is
// handed all four.
TEST_F(KissStreamReaderTest, FailingSinkIsReportedOnceAndNoFrameIsLost) {
  CountingSink before;
  testing::FailingSink failing(2, kDiskFull, "/archive/pass.kss");
  CountingSink after;
  reader_.AddSink(before);
  reader_.AddSink(failing);
  reader_.AddSink(after);
  KissStream stream;
  std::vector<RecordedFrame> frames;
  for (std::uint16_t i = 0; i < 4; ++i) {
    frames.push_back({kLocal + i, Telemetry(3000 + i)});
    stream.Frame(frames.back().data);
  }
  reader_.Connected();
  reader_.Feed(stream.Bytes());

  EXPECT_EQ(failures_, (std::vector<Failure>{{kDiskFull, "/archive/pass.kss"}}));
  EXPECT_EQ(before.Frames(), frames);
  EXPECT_EQ(failing.Frames(), frames);
  EXPECT_EQ(after.Frames(), frames);
  EXPECT_EQ(reader_.Received().frames, 4u);
}

// What the end of each connection tells the transport, and what it
// discards: the frame it cut and the server time sent for a frame that
// did not come.
TEST_F(KissStreamReaderTest, EndedConnectionSaysWhatWasCutAndWhenToTryAgain) {
  CountingSink sink;
  reader_.AddSink(sink);
  using End = KissStreamReader::ConnectionEnd;
  const auto expect_end = [](End end, bool frame_cut, std::chrono::milliseconds retry_in) {
    EXPECT_EQ(end.frame_cut, frame_cut);
    EXPECT_EQ(end.retry_in, retry_in);
  };

  EXPECT_EQ(reader_.AttemptFailed(), 1s);
  EXPECT_EQ(reader_.AttemptFailed(), 2s);

  // A frame delivered, then one cut: at once again, the backoff started over.
  reader_.Connected();
  KissStream cut;
  cut.Frame(Bytes{1}).ServerTime(kServerMs).Frame(Bytes{2});
  reader_.Feed(std::span(cut.Bytes()).first(cut.Bytes().size() - 2));
  expect_end(reader_.ConnectionEnded(), true, 0ms);
  EXPECT_EQ(reader_.AttemptFailed(), 1s);

  // Nothing delivered: waited for like a failed attempt. The rest of the
  // cut frame is skipped up to the new stream's first FEND.
  reader_.Connected();
  reader_.Feed(Bytes{0xDB, 0xDC, 2, 0xC0});
  expect_end(reader_.ConnectionEnded(), false, 2s);

  // The server time went with the cut frame: the next frame takes the clock's.
  reader_.Connected();
  reader_.Feed(KissStream().Frame(Bytes{3}).Bytes());
  expect_end(reader_.ConnectionEnded(), false, 0ms);

  EXPECT_EQ(sink.Frames(), (std::vector<RecordedFrame>{{kLocal, {1}}, {kLocal + 1, {3}}}));
  EXPECT_EQ(reader_.Deframed().cut_frames, 1u);
  EXPECT_EQ(reader_.Deframed().skipped_bytes, 3u);
}

}  // namespace
}  // namespace tavrik
