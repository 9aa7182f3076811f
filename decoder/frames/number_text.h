// The number forms of the telemetry texts, written straight into a buffer
// or appended to a text.
#ifndef TAVRIK_DECODER_FRAMES_NUMBER_TEXT_H_
#define TAVRIK_DECODER_FRAMES_NUMBER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrik {

// The longest text WriteFixedText writes for a `width` of at most 24.
inline constexpr std::size_t kFixedTextMaxSize = 24;

// `raw` divided by 10^`decimals` (0 to 3), written exactly with `decimals`
// digits after a "." (no point when `decimals` is 0) and padded with spaces
// on the left to `width` characters; a longer text is never cut. Works in
// integers, so the text never depends on floating-point rounding or the
// locale. `out` must have room for kFixedTextMaxSize characters; returns
// the end of what was written.
char* WriteFixedText(std::uint64_t raw, int decimals, std::size_t width, char* out);

void AppendFixedText(std::string& out, std::uint64_t raw, int decimals, std::size_t width);

std::string FixedText(std::uint64_t raw, int decimals, std::size_t width);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_NUMBER_TEXT_H_
