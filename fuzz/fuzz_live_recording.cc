// fuzz_live_recording: any bytes as the stream of a KISS TCP server, cut
// into reads of any size and into connections that drop anywhere, taken
// through the live reception's reader to the sinks the window adds (the
// recording, then the controller, which shows them live) and one that
// keeps what it is handed.
//
// The input's first byte sets the sizes of the reads, its second where
// the connection drops; the rest is the stream. The properties:
//  - the received frames are those a deframer written here from the rule
//    alone finds, with the same reception times;
//  - the recording reads back to exactly those frames, whole;
//  - opened like any capture, the recording gives the lists and the frame
//    records the controller held live.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decoder/capture/kiss.h"
#include "decoder/capture/record_kinds.h"
#include "decoder/live/kiss_stream_reader.h"
#include "decoder/presenter/decoder_controller.h"
#include "decoder/presenter/live_capture.h"
#include "testing/frame_sinks.h"
#include "testing/recorded_frames.h"
#include "testing/scratch_directory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavrik::testing::RecordedFrame;

constexpr std::uint64_t kFirstLocalMs = 1651315480000;
// Comparing more frame records finds nothing new and slows every input.
constexpr std::int32_t kMostFramesCompared = 500;

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_live_recording: property broken: %s\n", property);
  std::abort();
}

// The frames of one connection's stream by the rule: nothing before its
// first FEND; between FENDs a frame, un-escaped, unless it holds a FESC not
// followed by TFEND or TFESC or is longer than 64 KiB; an unclosed frame
// at the end is lost with the connection. Data frames take the time of a
// valid server timestamp frame before them, else the next local time.
class ReferenceReception {
 public:
  void Connection(std::span<const std::uint8_t> stream) {
    std::size_t at = 0;
    while (at < stream.size() && stream[at] != tavrik::kFend) ++at;
    Bytes raw;
    for (++at; at < stream.size(); ++at) {
      if (stream[at] != tavrik::kFend) {
        raw.push_back(stream[at]);
        continue;
      }
      Frame(raw);
      raw.clear();
    }
    server_time_.reset();  // its frame went with the connection
  }

  std::vector<RecordedFrame> frames;

 private:
  void Frame(const Bytes& raw) {
    if (raw.empty()) return;
    Bytes frame;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != tavrik::kFesc) {
        frame.push_back(raw[i]);
      } else if (i + 1 < raw.size() && raw[i + 1] == tavrik::kTfend) {
        frame.push_back(tavrik::kFend);
        ++i;
      } else if (i + 1 < raw.size() && raw[i + 1] == tavrik::kTfesc) {
        frame.push_back(tavrik::kFesc);
        ++i;
      } else {
        return;  // an invalid escape
      }
    }
    if (frame.size() > tavrik::kMaxKissFrameSize) return;
    const std::uint8_t command = frame[0] & 0x0F;
    const Bytes data(frame.begin() + 1, frame.end());
    if (command == 9) {
      std::uint64_t value = 0;
      for (const std::uint8_t byte : data) value = value << 8 | byte;
      if (data.size() == 8 && value < tavrik::kReadableTimestampLimit) server_time_ = value;
    } else if (command == 0) {
      frames.push_back({server_time_ ? *server_time_ : next_local_++, data});
      server_time_.reset();
    }
  }

  std::optional<std::uint64_t> server_time_;
  std::uint64_t next_local_ = kFirstLocalMs;
};

template <typename List>
bool SameEntries(const List& a, const List& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = a.Bytes(i);
    const auto y = b.Bytes(i);
    if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) return false;
  }
  return true;
}

struct Workspace {
  tavrik::testing::ScratchDirectory directory;
  tavrik::DecoderView view;  // no window
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A recording per input: on a memory file system that costs nothing.
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) {
    ::setenv("TMPDIR", "/dev/shm", 0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static Workspace workspace;
  const std::uint8_t read_sizes = data[0];
  const std::size_t drop_every = std::size_t{data[1]} * 3;  // 0: the connection never drops
  const std::span<const std::uint8_t> stream(data + 2, size - 2);

  const std::string recording = (workspace.directory.path() / "live.kss").string();
  std::filesystem::remove(recording);
  tavrik::DecoderController live(workspace.view, tavrik::DateTimeFormat::Iso8601());
  tavrik::LiveCapture capture(live, recording);
  tavrik::testing::CountingSink side;
  std::uint64_t next_local = kFirstLocalMs;
  tavrik::KissStreamReader reader(
      [](const tavrik::DecoderError& error) {
        // Only a newest frame that ends before one of its fields, told to
        // the user; the recording never fails here.
        Require(std::string(error.what()) == tavrik::InvalidIntegerMessage("$"),
                "no sink fails but on a newest frame too short for its fields");
      },
      [&] { return next_local++; });
  capture.AddSinksTo(reader);
  reader.AddSink(side);
  ReferenceReception reference;

  std::uint32_t random = read_sizes;
  std::size_t connection_start = 0;
  reader.Connected();
  for (std::size_t at = 0; at < stream.size();) {
    random = random * 1103515245u + 12345u;
    std::size_t read = 1 + (random >> 16) % (1 + read_sizes % 64);
    const std::size_t drop_at = drop_every == 0 ? stream.size() : connection_start + drop_every;
    read = std::min(read, std::min(stream.size(), drop_at) - at);
    reader.Feed(stream.subspan(at, read));
    at += read;
    if (at == drop_at) {
      reader.ConnectionEnded();
      reader.Connected();
      reference.Connection(stream.subspan(connection_start, at - connection_start));
      connection_start = at;
    }
  }
  if (connection_start < stream.size()) {
    reference.Connection(stream.subspan(connection_start));
  }

  const std::vector<RecordedFrame> received = side.Frames();
  Require(received == reference.frames, "the received frames are the rule's, with their times");
  if (received.empty()) {
    Require(!std::filesystem::exists(recording), "no frame, no recording");
    return 0;
  }
  Require(tavrik::testing::ReadRecordedFrames(recording) == received,
          "the recording reads back to exactly the received frames");
  Require(capture.Recorder().FramesRecorded() == received.size(), "the recorder takes every frame");

  tavrik::DecoderController reopened(workspace.view, tavrik::DateTimeFormat::Iso8601());
  try {
    reopened.OpenFile(recording);
  } catch (const tavrik::DecoderError& error) {
    Require(std::string(error.what()) == tavrik::InvalidIntegerMessage("$"),
            "the recording opens, at worst with a first frame too short for its fields");
  }
  Require(reopened.FrameCount() == live.FrameCount(), "the same FrameCount live and reopened");
  Require(SameEntries(reopened.StoredFrames(), live.StoredFrames()), "the same StoredFrames");
  Require(SameEntries(reopened.TelemetryFrames(), live.TelemetryFrames()),
          "the same TelemetryFrames");
  Require(SameEntries(reopened.TimestampRecords(), live.TimestampRecords()),
          "the same TimestampRecords");
  for (std::int32_t n = 1; n <= std::min(live.FrameCount(), kMostFramesCompared); ++n) {
    Require(reopened.Frames().Frame(n) == live.Frames().Frame(n), "the same frame records live and reopened");
  }
  return 0;
}
