#include "decoder/frames/pass_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "capture/capture_generator.h"
#include "decoder/presenter/decoder_controller.h"
#include "testing/scratch_directory.h"

namespace tavrik {
namespace {

constexpr std::int64_t kStart = 1'669'244'882'000;  // 2022-11-23 23:08:02 UTC

// A frame received `received_ms` after kStart (none: no reception time),
// its on-board clock `offset_ms` ahead, with `battery_mv`, 300 mA system,
// 2000 mA solar and 25.0 degC.
FrameRecord Frame(std::int32_t number, std::optional<std::int64_t> received_ms,
                  std::int64_t offset_ms, std::uint64_t battery_mv) {
  FrameRecord record;
  record.number = number;
  const std::int64_t received = kStart + received_ms.value_or(0);
  if (received_ms) {
    record.reception.kind = ReceptionTime::Kind::kNumeric;
    record.reception.milliseconds = static_cast<std::uint64_t>(received);
  }
  const std::int64_t onboard = received + offset_ms;
  record.values.raw = {static_cast<std::uint64_t>(onboard / 1000),
                       static_cast<std::uint64_t>(onboard % 1000),
                       battery_mv,
                       300,
                       2000,
                       250};
  return record;
}

PassSummary Summarise(const std::vector<FrameRecord>& records) {
  PassSummaryBuilder builder;
  for (const FrameRecord& record : records) builder.Add(record);
  return builder.Summary();
}

// The summary of a generated capture, read from its file through the
// controller's frame records as the frames window reads them.
PassSummary SummariseGenerated(const capture::GeneratorOptions& options) {
  std::ostringstream capture;
  capture::GenerateCapture(options, capture);
  const std::string text = std::move(capture).str();
  const testing::ScratchDirectory directory;
  const std::string path = directory.WriteFile(
      "generated.kss", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  DecoderView view;
  DecoderController controller(view, DateTimeFormat::Iso8601());
  controller.OpenFile(path);
  PassSummaryBuilder builder;
  for (std::int32_t n = 1; n <= controller.FrameCount(); ++n) builder.Add(controller.Frames().Frame(n));
  return builder.Summary();
}

TEST(PassSummary, NoFramesGiveNoFigures) {
  const PassSummary summary = PassSummaryBuilder().Summary();
  EXPECT_EQ(summary.frames, 0);
  EXPECT_FALSE(summary.first_reception_ms);
  EXPECT_FALSE(summary.SpanMilliseconds());
  EXPECT_FALSE(summary.clock_offset_s);
  EXPECT_FALSE(summary.clock_drift_s_per_day);
  for (const QuantityStatistics& statistics : summary.quantities) EXPECT_EQ(statistics.frames, 0);
}

TEST(PassSummary, RangesOfTheQuantitiesLeaveOutWhatCannotBeRead) {
  std::vector<FrameRecord> records = {Frame(1, 0, 1500, 3600), Frame(2, 10'000, 1000, 4100),
                                      Frame(3, 20'000, 2000, 3800), Frame(4, 30'000, 1500, 0)};
  records[3].values.raw[static_cast<std::size_t>(TelemetryField::kBatteryVoltage)].reset();
  records[3].values.raw[static_cast<std::size_t>(TelemetryField::kPaTemperature)].reset();
  const PassSummary summary = Summarise(records);
  EXPECT_EQ(summary.frames, 4);
  EXPECT_EQ(summary.frames_with_unreadable_fields, 1);

  const QuantityStatistics& battery = summary[FrameQuantity::kBatteryVoltage];
  EXPECT_EQ(battery.frames, 3);
  EXPECT_DOUBLE_EQ(battery.minimum, 3.6);
  EXPECT_DOUBLE_EQ(battery.mean, 3.833333333333333);
  EXPECT_DOUBLE_EQ(battery.maximum, 4.1);
  EXPECT_EQ(summary[FrameQuantity::kPaTemperature].frames, 3);
  EXPECT_DOUBLE_EQ(summary[FrameQuantity::kPaTemperature].mean, 25.0);
  EXPECT_EQ(summary[FrameQuantity::kSystemCurrent].frames, 4);
  EXPECT_DOUBLE_EQ(summary[FrameQuantity::kSolarCurrent].maximum, 2000);
  const QuantityStatistics& offset = summary[FrameQuantity::kClockOffset];
  EXPECT_DOUBLE_EQ(offset.minimum, 1.0);
  EXPECT_DOUBLE_EQ(offset.mean, 1.5);
  EXPECT_DOUBLE_EQ(offset.maximum, 2.0);
}

TEST(PassSummary, ReceptionTimesSpanAndGapsLongerThanAMinute) {
  const std::vector<FrameRecord> records = {
      Frame(1, 5'000, 0, 4000),           Frame(2, 0, 0, 4000),  // earlier than the frame before
      Frame(3, 60'000, 0, 4000),                                 // exactly a minute later: no gap
      Frame(4, 60'001 + 60'000, 0, 4000),                        // a gap
      Frame(5, std::nullopt, 0, 4000),                           // no reception time
      Frame(6, 400'000, 0, 4000)};                               // a gap across frame 5
  const PassSummary summary = Summarise(records);
  EXPECT_EQ(summary.frames_with_reception_time, 5);
  EXPECT_EQ(summary.first_reception_ms, kStart);
  EXPECT_EQ(summary.last_reception_ms, kStart + 400'000);
  EXPECT_EQ(summary.SpanMilliseconds(), 400'000u);
  EXPECT_EQ(summary.gaps, (std::vector<ReceptionGap>{{3, 4, kStart + 60'000, kStart + 120'001},
                                                     {4, 6, kStart + 120'001, kStart + 400'000}}));
  EXPECT_EQ(summary[FrameQuantity::kClockOffset].frames, 5) << "frame 5 has no offset";
}

TEST(PassSummary, ClockOffsetIsTheMedian) {
  const struct {
    std::vector<std::int64_t> offsets_ms;
    double median_s;
  } cases[] = {
      {{700}, 0.7},
      {{-3000, 100, 2000}, 0.1},
      {{5000, -1000, 1000, 2000}, 1.5},  // even: between the middle two
      {{1, 1, 1, 90'000}, 0.001},        // an outlier does not move it
  };
  for (const auto& c : cases) {
    std::vector<FrameRecord> records;
    for (std::size_t i = 0; i < c.offsets_ms.size(); ++i) {
      records.push_back(Frame(static_cast<std::int32_t>(i + 1), static_cast<std::int64_t>(i) * 1000,
                              c.offsets_ms[i], 4000));
    }
    EXPECT_DOUBLE_EQ(Summarise(records).clock_offset_s.value(), c.median_s) << c.offsets_ms.front();
  }
}

TEST(PassSummary, ClockDriftIsTheTheilSenSlope) {
  // 2 s a day is 1 ms every 43.2 s; noise of +-1 ms on alternate frames
  // leaves the slope.
  std::vector<FrameRecord> records;
  for (std::int32_t i = 0; i < 100; ++i) {
    const std::int64_t at_ms = std::int64_t{i} * 43'200 * 10;
    records.push_back(Frame(i + 1, at_ms, -4000 + 10 * i + (i % 2 == 0 ? 1 : -1), 4000));
  }
  const PassSummary summary = Summarise(records);
  EXPECT_NEAR(summary.clock_drift_s_per_day.value(), 2.0, 0.001);
  const DriftInterval interval = summary.clock_drift_interval.value();
  EXPECT_LE(interval.lower_s_per_day, 2.0);
  EXPECT_GE(interval.upper_s_per_day, 2.0);
  EXPECT_LT(interval.upper_s_per_day - interval.lower_s_per_day, 0.1);

  // Three frames are too few for an interval, whatever their slope.
  const PassSummary three =
      Summarise({Frame(1, 0, 10, 4000), Frame(2, 1000, 20, 4000), Frame(3, 2000, 30, 4000)});
  EXPECT_TRUE(three.clock_drift_s_per_day);
  EXPECT_FALSE(three.clock_drift_interval);

  // Two offsets at the same moment give no slope.
  EXPECT_FALSE(Summarise({Frame(1, 0, 10, 4000), Frame(2, 0, 20, 4000)}).clock_drift_s_per_day);
  EXPECT_FALSE(Summarise({Frame(1, 0, 10, 4000)}).clock_drift_s_per_day);
}

// A clock gaining 2 s a day, one frame every 432 s, whose offsets some
// frames leave: the drift stays, and exactly those frames are jumps, past
// a spread of ten MADs and a floor of five seconds.
TEST(PassSummary, FramesFarOffTheDriftAreClockJumpsAndDoNotMoveIt) {
  const struct {
    const char* name;
    std::int32_t frames;
    // Added to frame n's offset: 0 for a frame of the steady clock.
    std::int64_t (*jump_ms)(std::int32_t n);
    std::vector<std::int32_t> jumps;
  } cases[] = {
      {"steady", 100, [](std::int32_t) -> std::int64_t { return 0; }, {}},
      {"a reset now and then", 100,
       [](std::int32_t n) -> std::int64_t { return n % 25 == 3 ? -147'000'000 : 0; },
       {3, 28, 53, 78}},
      {"the last frames an hour behind", 100,
       [](std::int32_t n) -> std::int64_t { return n > 90 ? -3'600'000 : 0; },
       {91, 92, 93, 94, 95, 96, 97, 98, 99, 100}},
      {"within the floor", 100,
       [](std::int32_t n) -> std::int64_t { return n == 50 ? 4'900 : n == 60 ? -5'100 : 0; },
       {60}},
      // Scatter of +-1.2 s, a MAD of 1.2 s: ten of them are 12 s.
      {"within ten spreads", 100,
       [](std::int32_t n) -> std::int64_t {
         return n == 50 ? 11'000 : n == 60 ? 13'000 : n % 2 == 0 ? 1'200 : -1'200;
       },
       {60}},
      // Too many pairs for all of them: a sample of them, as good.
      {"a long capture", 3000,
       [](std::int32_t n) -> std::int64_t { return n % 100 == 7 ? 600'000 : n % 3 == 0 ? 2 : 0; },
       {7, 107, 207, 307, 407, 507, 607, 707, 807, 907, 1007, 1107, 1207, 1307, 1407, 1507, 1607,
        1707, 1807, 1907, 2007, 2107, 2207, 2307, 2407, 2507, 2607, 2707, 2807, 2907}},
  };
  for (const auto& c : cases) {
    std::vector<FrameRecord> records;
    for (std::int32_t n = 1; n <= c.frames; ++n) {
      const std::int64_t steady_ms = -4000 + 10 * std::int64_t{n};
      records.push_back(Frame(n, std::int64_t{n} * 432'000, steady_ms + c.jump_ms(n), 4000));
    }
    const PassSummary summary = Summarise(records);
    EXPECT_NEAR(summary.clock_drift_s_per_day.value(), 2.0, 0.01) << c.name;
    EXPECT_EQ(summary.clock_jumps, c.jumps) << c.name;
  }
}

// The shipped sample's offsets: three frames minutes or seconds off the
// others (2, 8 and 11), which gave a least-squares drift of +32,725 s a
// day. Left out, the others still scatter by a second or so over the
// capture's 2 minutes 24 seconds, which no drift finer than some hundreds
// of seconds a day can be told from.
TEST(PassSummary, ClockOfTheShippedSampleDriftsBelievably) {
  const PassSummary summary =
      SummariseGenerated({.seed = 2022, .frames = 12});  // samples/sample.kss
  EXPECT_NEAR(summary.clock_drift_s_per_day.value(), 413.256, 0.001);
  // Which the interval says: the drift cannot be told to within some
  // thousands of seconds a day.
  const DriftInterval interval = summary.clock_drift_interval.value();
  EXPECT_LT(interval.lower_s_per_day, -900);
  EXPECT_GT(interval.upper_s_per_day, 9'000);
  EXPECT_EQ(summary.clock_jumps, (std::vector<std::int32_t>{2, 8, 11}));
}

// A generated capture of a clock known to the millisecond, through the
// controller's frame records.
TEST(PassSummary, MeasuresTheClockOfAGeneratedCapture) {
  const struct {
    std::int64_t offset_ms;
    double drift_s_per_day;
  } clocks[] = {{-2'500, 0}, {12'345, 3.5}, {800, -40}};
  for (const auto& clock : clocks) {
    const PassSummary summary = SummariseGenerated(
        {.seed = 9,
         .frames = 3000,
         .onboard_clock = capture::OnboardClock{clock.offset_ms, clock.drift_s_per_day}});

    ASSERT_EQ(summary.frames, 3000);
    EXPECT_EQ(summary.frames_with_unreadable_fields, 0);
    EXPECT_NEAR(summary.clock_drift_s_per_day.value(), clock.drift_s_per_day, 0.01);
    // Of pairs drawn, not every pair: the interval still holds the drift.
    const DriftInterval interval = summary.clock_drift_interval.value();
    EXPECT_LE(interval.lower_s_per_day, clock.drift_s_per_day);
    EXPECT_GE(interval.upper_s_per_day, clock.drift_s_per_day);
    EXPECT_LT(interval.upper_s_per_day - interval.lower_s_per_day, 1.0);
    // Frames come evenly enough that the median is the offset halfway
    // through, give or take a twentieth of its change over the capture.
    const double span_days = static_cast<double>(*summary.SpanMilliseconds()) / 86'400'000;
    EXPECT_NEAR(summary.clock_offset_s.value(),
                clock.offset_ms / 1000.0 + clock.drift_s_per_day * span_days / 2,
                0.001 + std::abs(clock.drift_s_per_day) * span_days / 20);
  }
}

}  // namespace
}  // namespace tavrik
