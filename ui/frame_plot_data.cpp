/*
 * Collects one time series per quantity and keeps them in time order. Add fills points_ and
 * frames_, and Finish sorts both, hands them to the shared full_ containers and builds coarse_
 * with Coarsen from run 0. Extend later appends or merges new frames, then rebuilds the coarse
 * points from the first run they touched. Every series and frames_ share one order, so index i is
 * the same frame in each. ValueRange finds a run's coarse points through coarse_run_starts_.
 */
#include "frame_plot_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

using tavrik::FrameQuantity;
using tavrik::kFrameQuantityCount;

// Compares keys only, so equal times count as being in order.
bool EarlierPoint(const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; }

using PointIterator = QCPGraphDataContainer::const_iterator;

// Appends the lowest and highest point of the run [first, last), and its
// first gap, in time order.
void AppendCoarsened(PointIterator first, PointIterator last, QVector<QCPGraphData>& coarse) {
  PointIterator lowest = last;  // last: none
  PointIterator highest = last;
  PointIterator gap = last;
  for (PointIterator point = first; point != last; ++point) {
    if (std::isnan(point->value)) {
      if (gap == last) gap = point;
      continue;
    }
    if (lowest == last || point->value < lowest->value) lowest = point;
    if (highest == last || point->value > highest->value) highest = point;
  }
  // Sorting the iterators puts the kept points back in time order, and unique drops a point that
  // is both lowest and highest. `last` sorts after any real point, so the loop stops at the
  // missing ones. For example, values 5, NaN, 2, 5 give lowest 2, highest the first 5 and gap NaN,
  // and so 5, NaN, 2.
  PointIterator kept[] = {lowest, highest, gap};
  std::sort(std::begin(kept), std::end(kept));
  const PointIterator* end = std::unique(std::begin(kept), std::end(kept));
  for (const PointIterator* point = std::begin(kept); point != end && *point != last; ++point) {
    coarse.push_back(**point);
  }
}

// Puts `points` (and `frames`, one for each) in time order, points of one
// moment in the order they have.
void SortByTime(std::array<QVector<QCPGraphData>, kFrameQuantityCount>& points,
                std::vector<std::int32_t>& frames) {
  // The first series' keys stand for every series, which each hold one point per frame at the same
  // times.
  const QVector<QCPGraphData>& times = points.front();
  if (std::is_sorted(times.begin(), times.end(), EarlierPoint)) return;
  std::vector<std::size_t> order(frames.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps frames of equal time in the order they were added, which Extend relies
  // on to put new frames after old ones of the same moment.
  std::stable_sort(order.begin(), order.end(), [&times](std::size_t a, std::size_t b) {
    return times[qsizetype(a)].key < times[qsizetype(b)].key;
  });
  std::vector<std::int32_t> sorted_frames(frames.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted_frames[i] = frames[order[i]];
  frames = std::move(sorted_frames);
  // The same permutation goes to frames and to every series, so their indices stay aligned.
  for (QVector<QCPGraphData>& series : points) {
    QVector<QCPGraphData> sorted(series.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      sorted[qsizetype(i)] = series[qsizetype(order[i])];
    series = std::move(sorted);
  }
}

}  // namespace

FramePlotData::FramePlotData(TimeAxis axis, std::int32_t frame_count) : axis_(axis) {
  for (QVector<QCPGraphData>& points : points_) points.reserve(frame_count);
  frames_.reserve(static_cast<std::size_t>(frame_count));
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    // The containers exist from construction, empty until Finish, so Full and Coarse never give
    // null.
    full_[q] = QSharedPointer<QCPGraphDataContainer>::create();
    coarse_[q] = QSharedPointer<QCPGraphDataContainer>::create();
  }
}

std::optional<double> FramePlotData::TimeOf(const tavrik::FrameRecord& record) const {
  if (axis_ == TimeAxis::kReception) {
    // Milliseconds become seconds with a fraction: 1500 gives 1.5.
    if (const std::optional<std::int64_t> ms = record.reception.UtcMilliseconds())
      return double(*ms) / 1000;
  } else if (const std::optional<std::int64_t> ms = tavrik::OnboardMilliseconds(record.values)) {
    return double(*ms) / 1000;
  }
  return std::nullopt;
}

std::optional<QCPRange> FramePlotData::ValueRange(FrameQuantity quantity,
                                                  const QCPRange& times) const {
  const std::size_t q = static_cast<std::size_t>(quantity);
  const QCPGraphDataContainer& full = *full_[q];
  const auto index = [&full](PointIterator point) { return point - full.constBegin(); };
  // begin is the first point at or after times.lower; end is one past the last point at or before
  // times.upper.
  const qsizetype begin = index(std::lower_bound(
      full.constBegin(), full.constEnd(), times.lower,
      [](const QCPGraphData& point, double key) { return point.key < key; }));
  const qsizetype end = index(std::upper_bound(
      full.constBegin(), full.constEnd(), times.upper,
      [](double key, const QCPGraphData& point) { return key < point.key; }));
  std::optional<QCPRange> range;
  const auto take = [&range](PointIterator first, PointIterator last) {
    for (PointIterator point = first; point != last; ++point) {
      if (std::isnan(point->value)) continue;
      if (!range) {
        range = QCPRange(point->value, point->value);
      } else {
        range->lower = std::min(range->lower, point->value);
        range->upper = std::max(range->upper, point->value);
      }
    }
  };
  // The whole runs inside [begin, end) by their coarse points, which hold
  // each run's lowest and highest; the points before and after them one
  // by one.
  const qsizetype first_run = (begin + kCoarseRunLength - 1) / kCoarseRunLength;
  const qsizetype last_run = end / kCoarseRunLength;
  const std::vector<qsizetype>& starts = coarse_run_starts_[q];
  // No whole run lies inside: begin 70 and end 100 give first_run 2 and last_run 1, so every point
  // is read directly.
  if (first_run >= last_run) {
    take(full.constBegin() + begin, full.constBegin() + end);
    return range;
  }
  take(full.constBegin() + begin, full.constBegin() + first_run * kCoarseRunLength);
  // When last_run equals the number of runs, the coarse points run to the container's end.
  const qsizetype coarse_end = std::size_t(last_run) < starts.size()
                                   ? starts[std::size_t(last_run)]
                                   : coarse_[q]->size();
  take(coarse_[q]->constBegin() + starts[std::size_t(first_run)],
       coarse_[q]->constBegin() + coarse_end);
  take(full.constBegin() + last_run * kCoarseRunLength, full.constBegin() + end);
  return range;
}

void FramePlotData::AddPoints(const tavrik::FrameRecord& record, Series& points,
                              std::vector<std::int32_t>& frames) const {
  const std::optional<double> time_s = TimeOf(record);
  // A frame without a time on the axis adds neither a point nor a number, which keeps frames and
  // series aligned.
  if (!time_s) return;
  frames.push_back(record.number);
  const auto values = tavrik::QuantityValues(record);
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    // A missing value is a NaN, so every series keeps one point per frame.
    points[q].push_back({*time_s, values[q].value_or(qQNaN())});
  }
}

void FramePlotData::Add(const tavrik::FrameRecord& record) { AddPoints(record, points_, frames_); }

void FramePlotData::Finish() {
  SortByTime(points_, frames_);
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    // The true flag marks the points as already sorted, so the container does not sort them again.
    full_[q]->set(points_[q], true);
    points_[q] = {};
  }
  Coarsen(0);
}

void FramePlotData::Extend(std::span<const tavrik::FrameRecord> records) {
  Series added;
  std::vector<std::int32_t> added_frames;
  for (const tavrik::FrameRecord& record : records) AddPoints(record, added, added_frames);
  // None of the records has a time, and the series stay as they were.
  if (added_frames.empty()) return;
  SortByTime(added, added_frames);

  // The points before `first_changed` keep their places; the new ones go
  // after every point of their moment, as the stable sort of Finish puts
  // them.
  const QCPGraphDataContainer& times = *full_.front();
  const double earliest = added.front().front().key;
  // first_changed is the first old point later than the earliest new time; every point before it
  // keeps its index. Old keys 1, 2, 3 with a new earliest of 3 give 3, which equals old_size.
  const auto first_changed = static_cast<qsizetype>(
      std::upper_bound(times.constBegin(), times.constEnd(), earliest,
                       [](double key, const QCPGraphData& point) { return key < point.key; }) -
      times.constBegin());
  const qsizetype old_size = times.size();
  if (first_changed == old_size) {
    // After every point: appended, as QCPDataContainer::add does with a
    // point no earlier than the last.
    frames_.insert(frames_.end(), added_frames.begin(), added_frames.end());
    for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
      for (const QCPGraphData& point : added[q]) full_[q]->add(point);
    }
  } else {
    // Some earlier than points there: sorted in as Finish sorts, the points
    // there before the new ones of their moment.
    Series all;
    for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
      // Old points come first and the new ones after, so the stable sort keeps old before new at
      // equal times.
      all[q] = QVector<QCPGraphData>(full_[q]->constBegin(), full_[q]->constEnd());
      all[q] += added[q];
    }
    frames_.insert(frames_.end(), added_frames.begin(), added_frames.end());
    SortByTime(all, frames_);
    for (std::size_t q = 0; q < kFrameQuantityCount; ++q) full_[q]->set(all[q], true);
  }
  // Runs before first_changed's run are unchanged: first_changed 130 rebuilds from run 2.
  Coarsen(first_changed / kCoarseRunLength);
}

void FramePlotData::Coarsen(qsizetype run) {
  for (std::size_t q = 0; q < kFrameQuantityCount; ++q) {
    QVector<QCPGraphData>& coarse = coarse_points_[q];
    std::vector<qsizetype>& starts = coarse_run_starts_[q];
    // Drops the coarse points and starts of `run` and later; when `run` equals the run count,
    // nothing is dropped.
    if (std::size_t(run) < starts.size()) {
      coarse.resize(starts[std::size_t(run)]);
      starts.resize(std::size_t(run));
    }
    const QCPGraphDataContainer& full = *full_[q];
    for (qsizetype start = run * kCoarseRunLength; start < full.size(); start += kCoarseRunLength) {
      starts.push_back(coarse.size());
      // The last run may be shorter than kCoarseRunLength.
      const qsizetype end = std::min<qsizetype>(start + kCoarseRunLength, full.size());
      AppendCoarsened(full.constBegin() + start, full.constBegin() + end, coarse);
    }
    // coarse_points_ is kept, so a later Coarsen can truncate it instead of rebuilding every run.
    coarse_[q]->set(coarse, true);
  }
}
