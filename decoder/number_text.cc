/*
 * Formats an unsigned integer as fixed-point text with `decimals` digits after the point,
 * right-aligned in `width` columns; the append and string forms build on WriteFixedText through a
 * stack buffer.
 */
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tavrik {

char* WriteFixedText(std::uint64_t raw, int decimals, std::size_t width, char* out) {
  const auto fraction = static_cast<std::size_t>(decimals);
  // The digits, with leading zeros so that one stands before the point.
  char digits[kFixedTextMaxSize];
  std::memset(digits, '0', fraction + 1);
  char* const written = std::to_chars(digits + fraction + 1, digits + sizeof digits, raw).ptr;
  const std::size_t length = static_cast<std::size_t>(written - (digits + fraction + 1));
  // Example: raw 5, decimals 2: to_chars writes "5" after the three zero-filled places, first
  // points at "005", whole is 1 and the text is "0.05".
  const char* first = written - std::max(length, fraction + 1);
  const std::size_t whole = static_cast<std::size_t>(written - first) - fraction;
  const std::size_t text_size = whole + (fraction > 0 ? fraction + 1 : 0);
  // A text wider than `width` is written whole, never cut.
  if (text_size < width) {
    std::memset(out, ' ', width - text_size);
    out += width - text_size;
  }
  out = std::copy_n(first, whole, out);
  if (fraction > 0) {
    *out++ = '.';
    out = std::copy_n(first + whole, fraction, out);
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
