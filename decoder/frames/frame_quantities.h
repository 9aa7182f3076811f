// The quantities of a frame that are plotted and summed up over a pass:
// the frame values with a plot pane (frame_values.h), in their order, as
// numbers in their units, so that no window converts raw field values
// itself.
#ifndef TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_
#define TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "decoder/frames/frame_record.h"
#include "decoder/frames/frame_values.h"

namespace tavrik {

inline constexpr auto kFrameQuantityValues = FrameValuesWith<&ShownAs::pane>();
inline constexpr std::size_t kFrameQuantityCount = kFrameQuantityValues.size();

// A quantity, by its place in kFrameQuantityValues. Those that code picks
// out have a name; every place is a quantity, named or not.
enum class FrameQuantity : std::uint8_t {
  kBatteryVoltage = IndexOf(kFrameQuantityValues, TelemetryField::kBatteryVoltage),
  kSystemCurrent = IndexOf(kFrameQuantityValues, TelemetryField::kSystemCurrent),
  kSolarCurrent = IndexOf(kFrameQuantityValues, TelemetryField::kSolarCurrent),
  kPaTemperature = IndexOf(kFrameQuantityValues, TelemetryField::kPaTemperature),
  kClockOffset = IndexOf(kFrameQuantityValues, DerivedValue::kClockOffset),
};

// Every quantity, in order.
inline constexpr std::array<FrameQuantity, kFrameQuantityCount> kFrameQuantities = [] {
  std::array<FrameQuantity, kFrameQuantityCount> quantities{};
  for (std::size_t i = 0; i < kFrameQuantityCount; ++i) quantities[i] = FrameQuantity(i);
  return quantities;
}();

constexpr const FrameValue& ValueOf(FrameQuantity quantity) {
  return kFrameQuantityValues[static_cast<std::size_t>(quantity)];
}

// Every quantity of `record`, in order, each as a number in its unit:
// nothing when a field it comes from cannot be read (or, for the clock
// offset, when the frame has no reception time of its own). Each is worked
// out by its own steps, as the plots and the summary take them for
// millions of frames.
inline std::array<std::optional<double>, kFrameQuantityCount> QuantityValues(
    const FrameRecord& record) {
  return [&record]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array<std::optional<double>, kFrameQuantityCount>{
        NumberValue(record, kFrameQuantityValues[kIndex])...};
  }(std::make_index_sequence<kFrameQuantityCount>());
}

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_QUANTITIES_H_
