/*
 * Writes an unsigned count of 10^-decimals units as fixed-point text, using integers only,
 * right-aligned with spaces to a width. The text goes into a buffer or is appended to a string.
 */
#include "decoder/frames/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tavrik {

char* WriteFixedText(std::uint64_t raw, int decimals, std::size_t width, char* out) {
  static constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000};
  const auto fraction = static_cast<std::size_t>(decimals);
  // The table covers only 0 to 3 decimals.
  const std::uint64_t scale = kPowersOfTen[fraction];
  char whole[20];
  const std::size_t whole_size =
      static_cast<std::size_t>(std::to_chars(whole, whole + sizeof whole, raw / scale).ptr - whole);
  const std::size_t text_size = whole_size + (fraction > 0 ? fraction + 1 : 0);
  // The padding is counted from the whole text's size, so a text wider than width gets no padding
  // and is never cut.
  for (std::size_t i = text_size; i < width; ++i) *out++ = ' ';
  out = std::copy_n(whole, whole_size, out);
  if (fraction > 0) {
    *out++ = '.';
    std::uint64_t rest = raw % scale;
    // Fraction digits are filled from the right so that leading zeros stay: raw 7 with 3 decimals
    // leaves rest 7 and writes "007", giving "0.007".
    for (std::size_t i = fraction; i > 0; --i) {
      out[i - 1] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    out += fraction;
  }
  return out;
}

void AppendFixedText(std::string& out, std::uint64_t raw, int decimals, std::size_t width) {
  char text[kFixedTextMaxSize];
  out.append(text, WriteFixedText(raw, decimals, width, text));
}

std::string FixedText(std::uint64_t raw, int decimals, std::size_t width) {
  std::string text;
  AppendFixedText(text, raw, decimals, width);
  return text;
}

}  // namespace tavrik
