#include "decoder/frames/pass_summary.h"

#include <algorithm>

namespace tavrik {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000;

// The median of `values`, which it reorders; `values` is not empty.
double Median(std::vector<std::int64_t>& values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  const double upper = static_cast<double>(values[middle]);
  if (values.size() % 2 != 0) return upper;
  const double lower = static_cast<double>(
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)));
  return (lower + upper) / 2;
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
  offsets_ms_.push_back(*offset);
  if (fit_count_ == 0) fit_origin_ms_ = *received;
  const double time = static_cast<double>(*received - fit_origin_ms_);
  ++fit_count_;
  const double time_step = time - mean_time_ms_;
  mean_time_ms_ += time_step / static_cast<double>(fit_count_);
  mean_offset_ms_ +=
      (static_cast<double>(*offset) - mean_offset_ms_) / static_cast<double>(fit_count_);
  time_variance_sum_ += time_step * (time - mean_time_ms_);
  covariance_sum_ += time_step * (static_cast<double>(*offset) - mean_offset_ms_);
}

PassSummary PassSummaryBuilder::Summary() const {
  PassSummary summary = summary_;
  for (std::size_t i = 0; i < kFrameQuantityCount; ++i) {
    QuantityStatistics& statistics = summary.quantities[i];
    if (statistics.frames > 0) statistics.mean = sums_[i] / statistics.frames;
  }
  if (!offsets_ms_.empty()) {
    std::vector<std::int64_t> offsets = offsets_ms_;
    summary.clock_offset_s = Median(offsets) / 1000;
  }
  if (time_variance_sum_ > 0) {
    // Milliseconds of offset per millisecond of reception time are seconds per second.
    summary.clock_drift_s_per_day =
        covariance_sum_ / time_variance_sum_ * kMillisecondsPerDay / 1000;
  }
  return summary;
}

}  // namespace tavrik
