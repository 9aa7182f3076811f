/*
 * Writes the texts of frame values straight into a caller's buffer, with no string built in
 * between. A reception time is written as a UTC timestamp or, where it has none, as its own text.
 * Numbers are written as signed fixed-point text. These are the out-of-line steps that the
 * header's always-inlined RawValue and WriteValueText call.
 */
#include "decoder/frames/frame_values.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "decoder/frames/civil_time.h"
#include "decoder/frames/number_text.h"

namespace tavrik {
namespace frame_value_steps {

std::optional<std::int64_t> ReceptionMilliseconds(const ReceptionTime& reception) {
  return reception.UtcMilliseconds();
}

ValueText WriteReceptionText(const ReceptionTime& reception, int decimals, char* out) {
  if (const std::optional<std::int64_t> ms = reception.UtcMilliseconds()) {
    return {WriteUtcTime(*ms, decimals, out)};
  }
  // A reception with no UTC time has its text copied as it stands and flagged from_capture, since
  // only that text may need quoting or escaping.
  const std::string text = reception.TextUtf8();
  return {std::copy(text.begin(), text.end(), out), true};
}

char* WriteNumber(std::int64_t raw, int decimals, char* out) {
  if (raw < 0) *out++ = '-';
  // Negating in unsigned arithmetic keeps the most negative int64 from overflowing; for example,
  // -828736 becomes the magnitude 828736.
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  // Twenty characters hold the largest uint64. With 3 decimals, -828736 is written instead as "-"
  // followed by WriteFixedText's "828.736", with a width of 0 so there is no padding.
  if (decimals == 0) return std::to_chars(out, out + 20, magnitude).ptr;
  return WriteFixedText(magnitude, decimals, 0, out);
}

char* WriteUtcTime(std::int64_t time, int decimals, char* out) {
  if (decimals == 0) return WriteIsoUtc(time, 0, false, out);
  return WriteIsoUtcMilliseconds(time, out);
}

}  // namespace frame_value_steps

}  // namespace tavrik
