// PassSummary: the figures of a whole opened capture, a pass of the
// satellite or a night of them: how many frames, when they were received
// and where reception broke off, the range of each quantity, and how far
// the on-board clock is off and how fast it drifts. Reception times are the
// frames' own (FrameRecord::reception), as the clock offset is measured
// against them.
#ifndef TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_
#define TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/frames/frame_quantities.h"
#include "decoder/frames/frame_record.h"

namespace tavrik {

// Reception breaks off when consecutive frames lie more than this apart.
inline constexpr std::int64_t kGapMilliseconds = 60'000;

struct QuantityStatistics {
  std::int32_t frames = 0;  // frames with a value; the figures mean nothing without any
  double minimum = 0;
  double mean = 0;
  double maximum = 0;
};

// A break in reception between two frames that follow each other in the
// capture, both with a reception time.
struct ReceptionGap {
  std::int32_t frame_before = 0;
  std::int32_t frame_after = 0;
  std::int64_t from_ms = 0;  // the reception time of frame_before
  std::int64_t to_ms = 0;    // the reception time of frame_after

  bool operator==(const ReceptionGap&) const = default;
};

struct PassSummary {
  std::int32_t frames = 0;
  // Frames with at least one field that cannot be read.
  std::int32_t frames_with_unreadable_fields = 0;
  std::int32_t frames_with_reception_time = 0;
  // The earliest and the latest reception time.
  std::optional<std::int64_t> first_reception_ms;
  std::optional<std::int64_t> last_reception_ms;
  std::vector<ReceptionGap> gaps;  // in capture order
  // Indexed by FrameQuantity.
  std::array<QuantityStatistics, kFrameQuantityCount> quantities{};
  // The median of the frames' clock offsets.
  std::optional<double> clock_offset_s;
  // The slope of the least-squares line through the clock offsets against
  // the reception times; nothing unless two offsets lie at different times.
  std::optional<double> clock_drift_s_per_day;

  const QuantityStatistics& operator[](FrameQuantity quantity) const {
    return quantities[static_cast<std::size_t>(quantity)];
  }
  // last_reception_ms - first_reception_ms.
  std::optional<std::uint64_t> SpanMilliseconds() const;
};

// Takes the frames of a capture one by one, in capture order, and keeps
// only running figures, save one clock offset per frame for the median.
class PassSummaryBuilder {
 public:
  void Add(const FrameRecord& record);

  // The summary of the frames added so far.
  PassSummary Summary() const;

 private:
  PassSummary summary_;
  std::array<double, kFrameQuantityCount> sums_{};
  std::vector<std::int64_t> offsets_ms_;
  std::optional<std::int64_t> previous_reception_ms_;
  std::int32_t previous_frame_ = 0;
  // The least-squares fit, by Welford's updates of the means and the
  // (co)variance sums, which stay exact enough over months of milliseconds.
  std::int64_t fit_origin_ms_ = 0;  // the first offset's reception time
  std::int64_t fit_count_ = 0;
  double mean_time_ms_ = 0;
  double mean_offset_ms_ = 0;
  double time_variance_sum_ = 0;
  double covariance_sum_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_
