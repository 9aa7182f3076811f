// The five quantities of a frame that are plotted and summed up over a
// pass, as numbers in their units: the battery voltage (V), the system and
// solar currents (mA), the PA temperature (degC) and the on-board clock's
// offset (s), so that no window converts raw field values itself.
#ifndef TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_
#define TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "decoder/frames/frame_record.h"

namespace tavrik {

enum class FrameQuantity : std::uint8_t {
  kBatteryVoltage,  // V
  kSystemCurrent,   // mA
  kSolarCurrent,    // mA
  kPaTemperature,   // degC
  kClockOffset,     // s, ClockOffsetMilliseconds against the frame's own reception time
};
inline constexpr std::size_t kFrameQuantityCount = 5;
inline constexpr std::array<FrameQuantity, kFrameQuantityCount> kFrameQuantities = {
    FrameQuantity::kBatteryVoltage, FrameQuantity::kSystemCurrent, FrameQuantity::kSolarCurrent,
    FrameQuantity::kPaTemperature, FrameQuantity::kClockOffset};

// Nothing when a field it comes from cannot be read (or, for the clock
// offset, when the frame has no reception time of its own).
std::optional<double> QuantityValue(const FrameRecord& record, FrameQuantity quantity);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_
