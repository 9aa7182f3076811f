/*
 * Converts between byte sequences and HexText. Two tables built at compile time map each byte
 * value to its three characters, so writing a byte is a single copy. WriteHexText fills a caller's
 * buffer, and WriteHexTextWithSlack does the same with four-byte stores into a buffer one
 * character longer. ToHexText sizes a string to 3n and fills it through WriteHexText. ParseHexText
 * reads text back three characters at a time and is the only check behind IsWellFormedHexText.
 */
#include "decoder/capture/hex_text.h"

#include <array>
#include <cstring>

namespace tavrik {
namespace {

// "00 " to "FF ", so that a byte costs one table look-up.
constexpr std::array<std::array<char, 3>, 256> kHexTokens = [] {
  std::array<std::array<char, 3>, 256> tokens{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    // Byte 0xAB gives kHexDigits[10] and kHexDigits[11], making the token "AB ".
    tokens[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F], ' '};
  }
  return tokens;
}();

// Lowercase digits give -1, so "ab " is rejected.
int UppercaseHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

char* WriteHexText(std::span<const std::uint8_t> bytes, char* out) {
  for (std::uint8_t byte : bytes) {
    // `out` must have room for 3 characters a byte, and nothing is terminated.
    std::memcpy(out, kHexTokens[byte].data(), 3);
    out += 3;
  }
  return out;
}

char* WriteHexTextWithSlack(std::span<const std::uint8_t> bytes, char* out) {
  // Four characters stored per byte, the fourth overwritten by the next
  // byte's first: one store instead of a three-byte copy.
  static constexpr std::array<std::array<char, 4>, 256> kWideTokens = [] {
    std::array<std::array<char, 4>, 256> tokens{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
      tokens[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F], ' ', ' '};
    }
    return tokens;
  }();
  for (std::uint8_t byte : bytes) {
    std::memcpy(out, kWideTokens[byte].data(), 4);
    out += 3;
  }
  return out;
}

HexText ToHexText(std::span<const std::uint8_t> bytes) {
  HexText text(bytes.size() * 3, '\0');
  WriteHexText(bytes, text.data());
  return text;
}

std::optional<std::vector<std::uint8_t>> ParseHexText(std::string_view text) {
  // Each byte takes exactly three characters, so a length such as 7 cannot be HexText.
  if (text.size() % 3 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 3);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const int high = UppercaseHexDigitValue(text[i]);
    const int low = UppercaseHexDigitValue(text[i + 1]);
    if (high < 0 || low < 0 || text[i + 2] != ' ') return std::nullopt;
    // For "AB ", high is 10 and low is 11, so the byte is 10 << 4 | 11 = 171.
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

bool IsWellFormedHexText(std::string_view text) { return ParseHexText(text).has_value(); }

}  // namespace tavrik
