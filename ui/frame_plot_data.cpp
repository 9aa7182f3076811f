#include "frame_plot_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using tavrik::FrameQuantity;
using tavrik::kFrameQuantityCount;

// The lowest and highest point of each run of `run_length` points, and its
// first gap, in time order.
QVector<QCPGraphData> Coarsened(const QVector<QCPGraphData>& points, int run_length) {
  QVector<QCPGraphData> coarse;
  coarse.reserve(points.size() / run_length * 3 + 3);
  for (qsizetype start = 0; start < points.size(); start += run_length) {
    const qsizetype end = std::min<qsizetype>(start + run_length, points.size());
    qsizetype lowest = -1;
    qsizetype highest = -1;
    qsizetype gap = -1;
    for (qsizetype i = start; i < end; ++i) {
      const double value = points[i].value;
      if (std::isnan(value)) {
        if (gap < 0) gap = i;
        continue;
      }
      if (lowest < 0 || value < points[lowest].value) lowest = i;
      if (highest < 0 || value > points[highest].value) highest = i;
    }
    qsizetype kept[] = {lowest, highest, gap};
    std::sort(std::begin(kept), std::end(kept));
    const qsizetype* last = std::unique(std::begin(kept), std::end(kept));
    for (const qsizetype* i = std::begin(kept); i != last; ++i) {
      if (*i >= 0) coarse.push_back(points[*i]);
    }
  }
  return coarse;
}

}  // namespace

FramePlotData::FramePlotData(TimeAxis axis, std::int32_t frame_count) : axis_(axis) {
  for (QVector<QCPGraphData>& points : points_) points.reserve(frame_count);
  frames_.reserve(static_cast<std::size_t>(frame_count));
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    full_[q] = QSharedPointer<QCPGraphDataContainer>::create();
    coarse_[q] = QSharedPointer<QCPGraphDataContainer>::create();
  }
}

void FramePlotData::Add(const tavrik::FrameRecord& record) {
  std::optional<double> time_s;
  if (axis_ == TimeAxis::kReception) {
    if (const std::optional<std::uint64_t> ms = record.reception.UtcMilliseconds())
      time_s = double(*ms) / 1000;
  } else if (const std::optional<std::int64_t> ms = tavrik::OnboardMilliseconds(record.values)) {
    time_s = double(*ms) / 1000;
  }
  if (!time_s) return;
  frames_.push_back(record.number);
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    const std::optional<double> value = tavrik::QuantityValue(record, quantity);
    points_[static_cast<std::size_t>(quantity)].push_back({*time_s, value.value_or(qQNaN())});
  }
}

void FramePlotData::Finish() {
  const QVector<QCPGraphData>& times = points_.front();
  const auto earlier = [](const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; };
  if (!std::is_sorted(times.begin(), times.end(), earlier)) {
    // One order for every series and the frame numbers: that of the times,
    // frames received at the same moment in capture order.
    std::vector<std::size_t> order(frames_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&times](std::size_t a, std::size_t b) {
      return times[qsizetype(a)].key < times[qsizetype(b)].key;
    });
    std::vector<std::int32_t> frames(frames_.size());
    for (std::size_t i = 0; i < order.size(); ++i) frames[i] = frames_[order[i]];
    frames_ = std::move(frames);
    for (QVector<QCPGraphData>& points : points_) {
      QVector<QCPGraphData> sorted(points.size());
      for (std::size_t i = 0; i < order.size(); ++i)
        sorted[qsizetype(i)] = points[qsizetype(order[i])];
      points = std::move(sorted);
    }
  }
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    coarse_[q]->set(Coarsened(points_[q], kCoarseRunLength), true);
    full_[q]->set(points_[q], true);
    points_[q] = {};
  }
}
