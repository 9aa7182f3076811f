// FramePlotData: the plotted quantities of a capture's frames against one
// time axis, as QCustomPlot graph data. Each frame with a time on that axis
// is a point of every graph, in time order; a quantity the frame lacks is a
// NaN there, a gap in the line. Beside each full series is a coarse one,
// the lowest and highest point (and any gap) of each run of
// kCoarseRunLength points, which draws the same outline many times faster
// where thousands of points share a pixel. Frames that come after Finish
// (a live reception) are added by Extend, in the place and with the coarse
// series that Add and Finish would have given them. The lowest and highest
// value in a time range are found from the full series at its ends and the
// coarse series between, so that a view of a million frames costs a few
// thousand points.
#ifndef TAVRIK_UI_FRAME_PLOT_DATA_H_
#define TAVRIK_UI_FRAME_PLOT_DATA_H_

#include <qcustomplot.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "decoder/frames/frame_quantities.h"
#include "decoder/frames/frame_record.h"

enum class TimeAxis {
  kReception,  // the frame's own reception time
  kOnboard,    // the on-board time with its milliseconds
};

class FramePlotData {
 public:
  static constexpr int kCoarseRunLength = 64;

  // No points, as if finished.
  FramePlotData() : FramePlotData(TimeAxis::kReception, 0) {}
  // Room for `frame_count` frames; empty series until Finish.
  FramePlotData(TimeAxis axis, std::int32_t frame_count);

  // Frames come in capture order.
  void Add(const tavrik::FrameRecord& record);
  // Puts the points in time order and makes the coarse series; after it
  // frames are added by Extend.
  void Finish();
  // Adds `records`, the frames after those added so far, in capture order.
  // Costs what they take to place, and a rebuild of the last run's coarse
  // points; frames earlier than the last point are merged in.
  void Extend(std::span<const tavrik::FrameRecord> records);

  TimeAxis Axis() const { return axis_; }
  // The time of `record` on the axis, in seconds since 1970-01-01 UTC;
  // nothing when it has none.
  std::optional<double> TimeOf(const tavrik::FrameRecord& record) const;
  // The lowest and highest value of `quantity` at the times of `times`;
  // nothing when it has none there.
  std::optional<QCPRange> ValueRange(tavrik::FrameQuantity quantity, const QCPRange& times) const;
  int PointCount() const { return static_cast<int>(frames_.size()); }
  // The frame of point `index` of the full series.
  std::int32_t FrameAt(int index) const { return frames_[static_cast<std::size_t>(index)]; }

  // Seconds since 1970-01-01 UTC on the axis, in QCustomPlot's shared data.
  const QSharedPointer<QCPGraphDataContainer>& Full(tavrik::FrameQuantity quantity) const {
    return full_[static_cast<std::size_t>(quantity)];
  }
  const QSharedPointer<QCPGraphDataContainer>& Coarse(tavrik::FrameQuantity quantity) const {
    return coarse_[static_cast<std::size_t>(quantity)];
  }
  // The frames' times: every full series has a point at each.
  const QSharedPointer<QCPGraphDataContainer>& Times() const { return full_.front(); }

 private:
  using Series = std::array<QVector<QCPGraphData>, tavrik::kFrameQuantityCount>;

  // Appends the points of `record` to `points` and its number to `frames`,
  // when it has a time on the axis.
  void AddPoints(const tavrik::FrameRecord& record, Series& points,
                 std::vector<std::int32_t>& frames) const;
  // Makes the coarse series anew from run `run` on.
  void Coarsen(qsizetype run);

  TimeAxis axis_;
  Series points_;  // until Finish
  std::vector<std::int32_t> frames_;
  std::array<QSharedPointer<QCPGraphDataContainer>, tavrik::kFrameQuantityCount> full_;
  std::array<QSharedPointer<QCPGraphDataContainer>, tavrik::kFrameQuantityCount> coarse_;
  // The coarse series' points, and where each run's begin among them.
  Series coarse_points_;
  std::array<std::vector<qsizetype>, tavrik::kFrameQuantityCount> coarse_run_starts_;
};

#endif  // TAVRIK_UI_FRAME_PLOT_DATA_H_
