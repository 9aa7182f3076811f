// PassSummary: the figures of a whole opened capture, a pass of the
// satellite or a night of them: how many frames, when they were received
// and where reception broke off, the range of each quantity, and how far
// the on-board clock is off, how fast it drifts and which frames jump off
// its course. Reception times are the frames' own (FrameRecord::reception),
// as the clock offset is measured against them.
#ifndef TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_
#define TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/frames/frame_quantities.h"
#include "decoder/frames/frame_record.h"

namespace tavrik {

// Reception breaks off when consecutive frames lie more than this apart.
inline constexpr std::int64_t kGapMilliseconds = 60'000;

// A frame's clock offset is a jump when it lies further off the drift's
// line than kClockJumpSpreads times the offsets' spread about the line
// (their median absolute deviation), and at least
// kClockJumpFloorMilliseconds. A clock that keeps time scatters about its
// line by the frames' transit times and the station's clock, a second or
// so; 1.4826 MADs estimate the standard deviation of such scatter, so ten
// MADs are nearly seven of them, which no frame of a steady clock reaches.
// The floor keeps offsets exact to the millisecond (a spread of 0) from
// making jumps of a few milliseconds; a reset or a jump of the clock moves
// it by far more than five seconds.
inline constexpr double kClockJumpSpreads = 10;
inline constexpr double kClockJumpFloorMilliseconds = 5'000;

// The drift is the median of the slopes of every pair of frames up to this
// many pairs; beyond, of this many pairs drawn by a generator of a fixed
// seed, so that a capture always gives the same figure.
inline constexpr std::size_t kClockDriftMostPairs = std::size_t{1} << 16;

// A range that the true drift lies in with 95 % confidence: Sen's
// interval, the slopes between pairs of frames at the ranks that a drift
// of no trend would leave on either side with that chance.
struct DriftInterval {
  double lower_s_per_day = 0;
  double upper_s_per_day = 0;
};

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
  // The Theil–Sen slope of the clock offsets against the reception times
  // (the median of the slopes between pairs of frames), which a few frames
  // of a reset or a jump of the clock do not move; nothing unless two
  // offsets lie at different times.
  std::optional<double> clock_drift_s_per_day;
  // How far the drift can be told: nothing where the frames are too few
  // for any interval. A short pass with offsets that scatter by a second
  // gives an interval of thousands of seconds a day around its drift.
  std::optional<DriftInterval> clock_drift_interval;
  // The frames whose offset lies far off the drift's line (see
  // kClockJumpFloorMilliseconds), in capture order.
  std::vector<std::int32_t> clock_jumps;

  const QuantityStatistics& operator[](FrameQuantity quantity) const {
    return quantities[static_cast<std::size_t>(quantity)];
  }
  // last_reception_ms - first_reception_ms.
  std::optional<std::uint64_t> SpanMilliseconds() const;
};

// Takes the frames of a capture one by one, in capture order, and keeps
// only running figures, save one clock offset per frame (with its reception
// time and frame number) for the median, the drift and the jumps.
class PassSummaryBuilder {
 public:
  void Add(const FrameRecord& record);

  // The summary of the frames added so far.
  PassSummary Summary() const;

 private:
  PassSummary summary_;
  std::array<double, kFrameQuantityCount> sums_{};
  // Each frame with a clock offset, in capture order; side by side, as
  // the drift reads them in pairs picked at random.
  struct ClockSample {
    std::int64_t received_ms;
    std::int64_t offset_ms;
    std::int32_t frame;
  };
  std::vector<ClockSample> clock_samples_;
  std::optional<std::int64_t> previous_reception_ms_;
  std::int32_t previous_frame_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_PASS_SUMMARY_H_
