#include "decoder/frames/pass_summary.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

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

// Sen's 95 % interval around the median of `slopes`, slopes between pairs
// of `samples` offsets: the ranks (N - C) / 2 and (N + C) / 2 among all
// N = n (n - 1) / 2 pairs, with C = 1.96 sqrt(n (n - 1) (2n + 5) / 18), taken
// as the same fractions of the pairs drawn for a long capture. Nothing when
// C reaches N: too few frames for any interval. Reorders `slopes`.
std::optional<std::pair<double, double>> SenInterval(std::vector<double>& slopes,
                                                     std::size_t samples) {
  const double n = static_cast<double>(samples);
  const double pairs = n * (n - 1) / 2;
  const double spread = 1.96 * std::sqrt(n * (n - 1) * (2 * n + 5) / 18);
  if (slopes.empty() || spread >= pairs) return std::nullopt;
  const auto at = [&slopes](double fraction) {
    const double last = static_cast<double>(slopes.size() - 1);
    const auto rank = static_cast<std::ptrdiff_t>(std::clamp(std::round(fraction * last), 0.0, last));
    std::nth_element(slopes.begin(), slopes.begin() + rank, slopes.end());
    return slopes[static_cast<std::size_t>(rank)];
  };
  const double lower = at((pairs - spread) / 2 / pairs);
  return std::pair(lower, at((pairs + spread) / 2 / pairs));
}

// The drift, in milliseconds per millisecond, and its interval.
struct Slope {
  double median;
  std::optional<std::pair<double, double>> interval;
};

// The median of the slopes between pairs of offsets at different times:
// every pair, or kClockDriftMostPairs drawn from all of them.
// std::mt19937_64 gives the same numbers everywhere.
template <typename Sample>
std::optional<Slope> TheilSenSlope(const std::vector<Sample>& samples) {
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
  const double median = Median(slopes);
  return Slope{median, SenInterval(slopes, count)};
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

  const std::optional<Slope> fit = TheilSenSlope(clock_samples_);
  // Milliseconds of offset per millisecond of reception time are seconds per second.
  if (fit) {
    summary.clock_drift_s_per_day = fit->median * kSecondsPerDay;
    if (fit->interval) {
      summary.clock_drift_interval = DriftInterval{fit->interval->first * kSecondsPerDay,
                                                   fit->interval->second * kSecondsPerDay};
    }
  }
  const double slope = fit ? fit->median : 0;

  // The line through the median of the offsets less the drift; the
  // distance of each offset from it, and their median (the MAD).
  const std::int64_t origin_ms = clock_samples_.front().received_ms;
  std::vector<double> off_line(clock_samples_.size());
  for (std::size_t i = 0; i < clock_samples_.size(); ++i) {
    const ClockSample& sample = clock_samples_[i];
    const auto elapsed =
        static_cast<double>(static_cast<std::int64_t>(sample.received_ms - origin_ms));
    off_line[i] = static_cast<double>(sample.offset_ms) - slope * elapsed;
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
