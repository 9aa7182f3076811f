/*
 * Converts Windows-1252 bytes to UTF-8 one byte at a time. Bytes 0x80 to 0x9F are looked up in a
 * 32-entry table, and every other byte is its own code point. The code point is then written out
 * as one to three UTF-8 bytes.
 */
#include "decoder/frames/windows_1252.h"

namespace tavrik {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest map to themselves.
constexpr char32_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes at most are written, which is enough because every code point passed here, from a
// byte or from the table, is below 0x10000.
void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

std::string Windows1252ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // For example, byte 0xB0 is outside the table's range, so it becomes U+00B0 and is written as
    // 0xC2 0xB0.
    AppendUtf8(text, byte >= 0x80 && byte < 0xA0 ? kHighControlRange[byte - 0x80] : byte);
  }
  return text;
}

}  // namespace tavrik
