/*
 * Drives FrameReception with sequences of KISS frames and dropped connections, using a clock that
 * counts up by one per reading. It checks the frames a sink receives, their times and ports, the
 * counts and the last reception time. The sink also checks that each frame's records equal those
 * AppendReceivedFrameRecords builds from the same time and data.
 */
#include "decoder/live/frame_reception.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoder/capture/capture_records.h"
#include "decoder/frames/reception_time.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A received frame copied out of the call, since ReceivedFrame's spans are valid only during it.
struct Received {
  std::uint64_t reception_ms;
  bool server_time;
  std::uint8_t port;
  Bytes data;
  bool operator==(const Received&) const = default;
};

// Lets gtest print a mismatch as its time, the time's source, its port and its data.
void PrintTo(const Received& frame, std::ostream* out) {
  *out << "{" << frame.reception_ms << (frame.server_time ? " server" : " local") << ", port "
       << int{frame.port} << ", " << ::testing::PrintToString(frame.data) << "}";
}

class Frames : public FrameSink {
 public:
  void OnReceivedFrame(const ReceivedFrame& frame) override {
    frames.push_back({frame.reception_ms, frame.server_time, frame.port,
                      Bytes(frame.data.begin(), frame.data.end())});
    // The records a recording holds of it, whatever its port.
    Bytes records;
    AppendReceivedFrameRecords(frame.reception_ms, frame.data, records);
    // The records handed to every sink must be exactly the bytes a recording would hold for this
    // time and data.
    EXPECT_EQ(Bytes(frame.records.begin(), frame.records.end()), records);
  }
  std::vector<Received> frames;
};

// What the deframer hands on, or a dropped connection.
struct Step {
  std::uint8_t port;
  std::uint8_t command;
  Bytes data;
  bool drop = false;
};

constexpr std::uint64_t kLocal = 1651315480000;  // the clock's first reading, then one more each

// Command 0 is a data frame and command 9 a timestamp frame, both on port 0 unless a port is
// given.
Step Data(Bytes data, std::uint8_t port = 0) { return {port, 0, std::move(data)}; }
Step ServerTime(Bytes data, std::uint8_t port = 0) { return {port, 9, std::move(data)}; }
Step Drop() { return {0, 0, {}, true}; }
const Bytes kServerTime{0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB};  // 1651315474651
constexpr std::uint64_t kServerMs = 0x01807A1BC0DB;

// The clock is read only for data frames without a server time. So in "server time for the next
// frame only" the second frame gets kLocal rather than kLocal + 1. In "server times that are no
// times", three frames have the wrong length and two reach the limit; 0xFFFFFFFFFFFF is the
// largest value accepted.
TEST(FrameReception, TimesEachDataFrameByTheServerOrTheClock) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<Received> frames;
    ReceptionCounts counts;
  } cases[] = {
      {"local clock",
       {Data({1}), Data({2}, 3)},
       {{kLocal, false, 0, {1}}, {kLocal + 1, false, 3, {2}}},
       {.frames = 2}},
      {"server time for the next frame only",
       {ServerTime(kServerTime), Data({1}), Data({2})},
       {{kServerMs, true, 0, {1}}, {kLocal, false, 0, {2}}},
       {.frames = 2, .server_times = 1}},
      {"server time on another port",
       {ServerTime(kServerTime, 2), Data({1}, 1)},
       {{kServerMs, true, 1, {1}}},
       {.frames = 1, .server_times = 1}},
      {"the last of two server times",
       {ServerTime({0, 0, 0, 0, 0, 0, 0, 5}), ServerTime(kServerTime), Data({1})},
       {{kServerMs, true, 0, {1}}},
       {.frames = 1, .server_times = 1}},
      {"server time zero and the largest",
       {ServerTime(Bytes(8, 0)), Data({1}), ServerTime({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Data({2})},
       {{0, true, 0, {1}}, {kReadableTimestampLimit - 1, true, 0, {2}}},
       {.frames = 2, .server_times = 2}},
      {"server times that are no times",
       {ServerTime({1, 2, 3}), ServerTime(Bytes(9, 0)), ServerTime({1, 0, 0, 0, 0, 0, 0, 0}),
        ServerTime({0, 1, 0, 0, 0, 0, 0, 0}), ServerTime({}), Data({1})},
       {{kLocal, false, 0, {1}}},
       {.frames = 1, .bad_server_times = 5}},
      {"server time lost with the connection",
       {ServerTime(kServerTime), Drop(), Data({1})},
       {{kLocal, false, 0, {1}}},
       {.frames = 1}},
      {"other commands ignored",
       {{0, 1, {50}}, {1, 15, {}}, Data({})},
       {{kLocal, false, 0, {}}},
       {.frames = 1, .other_frames = 2}},
      {"server time kept over other commands",
       {ServerTime(kServerTime), {0, 6, {1}}, Data({1})},
       {{kServerMs, true, 0, {1}}},
       {.frames = 1, .server_times = 1, .other_frames = 1}},
  };
  for (const auto& c : cases) {
    Frames sink;
    std::uint64_t now = kLocal;
    // Each reading returns the next millisecond, so the clock's readings are told apart by their
    // order.
    FrameReception reception(sink, [&] { return now++; });
    for (const Step& step : c.steps) {
      if (step.drop) {
        reception.ConnectionLost();
      } else {
        reception.OnKissFrame({step.port, step.command, step.data});
      }
    }
    EXPECT_EQ(sink.frames, c.frames) << c.name;
    EXPECT_EQ(reception.Counts(), c.counts) << c.name;
    // Every case hands on at least one frame, so back() names the last one.
    EXPECT_EQ(reception.LastReceptionMs(), c.frames.back().reception_ms) << c.name;
  }
}

TEST(FrameReception, SystemClockIsUtcMilliseconds) {
  // 2022-01-01 and 2100-01-01: a clock in seconds or microseconds is far out.
  EXPECT_GT(SystemUtcMilliseconds(), 1640995200000u);
  EXPECT_LT(SystemUtcMilliseconds(), 4102444800000u);
}

}  // namespace
}  // namespace tavrik
