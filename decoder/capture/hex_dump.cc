/*
 * Formats bytes as offset-prefixed hex lines, taking each line's bytes from ToHexText and dropping
 * its trailing space. The offset width is fixed once for the whole dump from the last line's
 * offset.
 */
#include "decoder/capture/hex_dump.h"

#include <algorithm>

#include "decoder/capture/hex_text.h"

namespace tavrik {
namespace {

constexpr std::size_t kLeastOffsetDigits = 4;

// The hexadecimal digits `value` needs, at least kLeastOffsetDigits.
std::size_t OffsetDigits(std::size_t value) {
  // One digit per four bits: 0x10000 needs five, 0x0FF0 three, raised to four.
  std::size_t digits = 1;
  while (value >>= 4) ++digits;
  return std::max(digits, kLeastOffsetDigits);
}

}  // namespace

std::string HexDump(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // The last index rounded down to a multiple of 16: 17 bytes give 0x10.
  const std::size_t last_offset = (bytes.size() - 1) / kHexDumpBytesPerLine * kHexDumpBytesPerLine;
  const std::size_t digits = OffsetDigits(last_offset);
  std::string text;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kHexDumpBytesPerLine) {
    // Digits most significant first, zero-padded to the common width.
    for (std::size_t digit = digits; digit-- > 0;) text += kHexDigits[(offset >> (4 * digit)) & 0x0F];
    text += "  ";
    const HexText line = ToHexText(bytes.subspan(offset, std::min(kHexDumpBytesPerLine, bytes.size() - offset)));
    text.append(line, 0, line.size() - 1);
    text += '\n';
  }
  return text;
}

}  // namespace tavrik
