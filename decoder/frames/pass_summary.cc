#include "decoder/frames/pass_summary.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tavrik {
namespace {

constexpr double kSecondsPerDay = 86'400;
// The seed of the pairs drawn for the drift of a long capture.
constexpr std::uint64_t kPairSeed = 20221123;

// The median of `values`, which it reorders; `values` is not empty.
template <typename Number>
double Median(std::vector<Number>& values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  const double upper = static_cast<double>(values[middle]);
  if (values.size() % 2 != 0) return upper;
  const double lower = static_cast<double>(
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)));
  return (lower + upper) / 2;
}

// The median of the slopes between pairs of offsets at different times, in
// milliseconds per millisecond: every pair, or kClockDriftMostPairs drawn
// from all of them. std::mt19937_64 gives the same numbers everywhere.
template <typename Sample>
std::optional<double> TheilSenSlope(const std::vector<Sample>& samples) {
  const std::size_t count = samples.size();
  std::vector<double> slopes;
  const auto add_pair = [&](std::size_t i, std::size_t j) {
    const Sample& a = samples[i];
    const Sample& b = samples[j];
    if (a.received_ms == b.received_ms) return;
    const auto elapsed = static_cast<std::int64_t>(b.received_ms - a.received_ms);
    slopes.push_back(static_cast<double>(b.offset_ms - a.offset_ms) / static_cast<double>(elapsed));
  };
  if (count * (count - 1) / 2 <= kClockDriftMostPairs) {
    slopes.reserve(count * (count - 1) / 2);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = i + 1; j < count; ++j) add_pair(i, j);
    }
  } else {
    slopes.reserve(kClockDriftMostPairs);
    std::mt19937_64 random(kPairSeed);
    for (std::size_t drawn = 0; drawn < kClockDriftMostPairs; ++drawn) {
      const std::size_t i = random() % count;
      const std::size_t j = random() % count;
      if (i != j) add_pair(i, j);
    }
  }
  if (slopes.empty()) return std::nullopt;
  return Median(slopes);
}

}  // namespace

std::optional<std::uint64_t> PassSummary::SpanMilliseconds() const {
  if (!first_reception_ms || !last_reception_ms) return std::nullopt;
  return static_cast<std::uint64_t>(*last_reception_ms - *first_reception_ms);
}

void PassSummaryBuilder::Add(const FrameRecord& record) {
  ++summary_.frames;
  if (!record.values.Complete()) ++summary_.frames_with_unreadable_fields;

  const std::array<std::optional<double>, kFrameQuantityCount> values = QuantityValues(record);
  for (std::size_t index = 0; index < kFrameQuantityCount; ++index) {
    const std::optional<double>& value = values[index];
    if (!value) continue;
    QuantityStatistics& statistics = summary_.quantities[index];
    statistics.minimum = statistics.frames == 0 ? *value : std::min(statistics.minimum, *value);
    statistics.maximum = statistics.frames == 0 ? *value : std::max(statistics.maximum, *value);
    ++statistics.frames;
    sums_[index] += *value;
  }

  const std::optional<std::int64_t> received = record.reception.UtcMilliseconds();
  if (!received) return;
  ++summary_.frames_with_reception_time;
  summary_.first_reception_ms =
      std::min(summary_.first_reception_ms.value_or(*received), *received);
  summary_.last_reception_ms = std::max(summary_.last_reception_ms.value_or(*received), *received);
  if (previous_reception_ms_ && *received > *previous_reception_ms_ + kGapMilliseconds) {
    summary_.gaps.push_back({previous_frame_, record.number, *previous_reception_ms_, *received});
  }
  previous_reception_ms_ = received;
  previous_frame_ = record.number;

  const std::optional<std::int64_t> offset =
      ClockOffsetMilliseconds(record.values, record.reception);
  if (!offset) return;
  clock_samples_.push_back({*received, *offset, record.number});
}

PassSummary PassSummaryBuilder::Summary() const {
  PassSummary summary = summary_;
  for (std::size_t i = 0; i < kFrameQuantityCount; ++i) {
    QuantityStatistics& statistics = summary.quantities[i];
    if (statistics.frames > 0) statistics.mean = sums_[i] / statistics.frames;
  }
  if (clock_samples_.empty()) return summary;
  std::vector<std::int64_t> offsets(clock_samples_.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = clock_samples_[i].offset_ms;
  summary.clock_offset_s = Median(offsets) / 1000;

  const std::optional<double> slope = TheilSenSlope(clock_samples_);
  // Milliseconds of offset per millisecond of reception time are seconds per second.
  if (slope) summary.clock_drift_s_per_day = *slope * kSecondsPerDay;

  // The line through the median of the offsets less the drift; the
  // distance of each offset from it, and their median (the MAD).
  const std::int64_t origin_ms = clock_samples_.front().received_ms;
  std::vector<double> off_line(clock_samples_.size());
  for (std::size_t i = 0; i < clock_samples_.size(); ++i) {
    const ClockSample& sample = clock_samples_[i];
    const auto elapsed =
        static_cast<double>(static_cast<std::int64_t>(sample.received_ms - origin_ms));
    off_line[i] = static_cast<double>(sample.offset_ms) - slope.value_or(0) * elapsed;
  }
  std::vector<double> distances = off_line;
  const double intercept = Median(distances);
  for (std::size_t i = 0; i < off_line.size(); ++i) {
    off_line[i] = std::abs(off_line[i] - intercept);
    distances[i] = off_line[i];
  }
  const double threshold =
      std::max(kClockJumpFloorMilliseconds, kClockJumpSpreads * Median(distances));
  for (std::size_t i = 0; i < off_line.size(); ++i) {
    if (off_line[i] > threshold) summary.clock_jumps.push_back(clock_samples_[i].frame);
  }
  return summary;
}

}  // namespace tavrik
